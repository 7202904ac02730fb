#pragma once
// Application control as game code sees it: quit, reload the active scene, open a link, and the
// persistent data (profile) folder. The running program (window player or headless runner) installs
// the handlers; without them the requests are only recorded, which is what tests look at.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace crusher {

class Application {
  public:
    static void Quit();
    static bool quitRequested();
    // Reloads the active scene at the end of the current frame.
    static void ReloadActiveScene();
    static bool reloadRequested();
    static void ClearRequests();
    // Hands a link to the platform (the desktop's URL handler); never runs a shell.
    static void OpenURL(std::string_view url);
    static const std::string& lastOpenedURL();
    // The active scene's index in the build (the main scene is 0).
    static int activeSceneBuildIndex();

    // The player's profile folder (preferences, cache files): --profile DIR, else $XDG_DATA_HOME/crusher,
    // else ~/.local/share/crusher.
    static const std::filesystem::path& persistentDataPath();
    static void persistentDataPath(std::filesystem::path folder);
    static std::filesystem::path DefaultProfileFolder();

    struct Handlers {
        std::function<void()> quit;
        std::function<void()> reloadScene;
        std::function<bool(std::string_view)> openUrl;
    };
    static void SetHandlers(Handlers handlers);
};

}  // namespace crusher
