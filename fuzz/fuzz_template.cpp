// The scene and template loader on arbitrary bytes: a file either loads, or fails with a LoadError naming
// the file; one that loads is built into a scene and run for a frame, whose failures the frame loop keeps.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameTypes.h"
#include "app/TemporaryProfile.h"
#include "core/Application.h"
#include "core/LoadError.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "io/Log.h"
#include "io/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace crusher;
    // The scenes it builds save as the game does: into a throw-away profile, never the player's.
    static const TemporaryProfile profile;
    static const bool ready = [] {
        Application::persistentDataPath(profile.folder());
        RegisterGameTypes();
        Log::SetConsole(false, false);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TemplateRef parsed;
    try {
        std::vector<std::string> loading;
        parsed =
            Template::Parse(Resources::ParseJson(text, "Scenes/Fuzz.json"), "Scenes/Fuzz.json", &loading);
    } catch (const LoadError&) {
        return 0;
    }
    Scene scene("Fuzz");
    scene.Load(*parsed);
    scene.Tick(0.02f);
    return 0;
}
