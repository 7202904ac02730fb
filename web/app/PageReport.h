#pragma once
// What the page tells the server it came from when asked to (index.html?...&report): the picture and the
// state after the frames it played, so a browser test can check them as the window test checks a window.
// POST /report/<stage>.json (the facts) and POST /report/<stage>.png (the canvas).

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace crusher {

class Scene;

struct ReportFacts {
    int frames = 0;
    double firstFrameSeconds = 0.0;  // page navigation start → first drawn frame of the game
    int canvasWidth = 0, canvasHeight = 0;
    bool storageKept = false;
};

// Where the HUD and the field's objects appear on the screen now (screen pixels from the lower-left
// corner), with their colours, and whether the settings panel is open: taken when the picture is asked
// for, as objects move on meanwhile. The page's tests also read them while the game plays
// (Module.crusherProbes()).
nlohmann::json ReportProbes(Scene& scene);
// The report: the facts, the probes, and the state as it is now (balance, roster, error count).
std::string ReportJson(const ReportFacts& facts, const nlohmann::json& probes);
// A report of a page that could not start: {"problem": ...}.
std::string ProblemJson(const std::string& problem);

// Sends the report (and the picture, when `picture` names a file); then `done` runs, sent or not.
void PostReport(const std::string& stage, const std::string& json, const std::filesystem::path& picture,
                std::function<void()> done);

}  // namespace crusher
