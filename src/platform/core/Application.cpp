/*
 * Keeps the requests of game code in one shared state and passes them to the installed handlers,
 * if there are any. Each request is recorded before its handler runs, so a handler already sees
 * it. The quit and reload flags stay set until ClearRequests, which leaves the last link, the
 * handlers and the profile folder alone.
 */
#include "core/Application.h"

#include <cstdlib>

namespace crusher {

namespace {
struct ApplicationState {
    Application::Handlers handlers;
    bool quit = false;
    bool reload = false;
    std::string lastUrl;
    std::filesystem::path profile;
};
ApplicationState& State() {
    static ApplicationState state;
    return state;
}
}  // namespace

void Application::Quit() {
    State().quit = true;
    if (State().handlers.quit) State().handlers.quit();
}
bool Application::quitRequested() {
    return State().quit;
}

void Application::ReloadActiveScene() {
    State().reload = true;
    if (State().handlers.reloadScene) State().handlers.reloadScene();
}
bool Application::reloadRequested() {
    return State().reload;
}

void Application::ClearRequests() {
    State().quit = false;
    State().reload = false;
}

void Application::OpenURL(std::string_view url) {
    State().lastUrl = std::string(url);
    if (State().handlers.openUrl) State().handlers.openUrl(url);
}
const std::string& Application::lastOpenedURL() {
    return State().lastUrl;
}

int Application::activeSceneBuildIndex() {
    return 0;
}

std::filesystem::path Application::DefaultProfileFolder() {
    // A variable that is set but empty counts as missing, and the working directory is the last
    // resort.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "crusher";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "crusher";
    }
    return std::filesystem::current_path() / "crusher-profile";
}

const std::filesystem::path& Application::persistentDataPath() {
    // The default is worked out on first use and then kept; setting an empty path brings it back
    // at the next call.
    if (State().profile.empty()) State().profile = DefaultProfileFolder();
    return State().profile;
}

void Application::persistentDataPath(std::filesystem::path folder) {
    State().profile = std::move(folder);
}

// Replaces all three handlers together, so one left empty is removed.
void Application::SetHandlers(Handlers handlers) {
    State().handlers = std::move(handlers);
}

}  // namespace crusher
