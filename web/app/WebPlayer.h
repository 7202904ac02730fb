#pragma once
// Plays the game in the page: a WebGL 2 context on the canvas, the scene ticked once per animation frame
// of the browser with the real time elapsed (or a fixed step when a number of frames is asked for), the
// page's pointer and keys as input, its visibility as the application's pause, the saved game in
// IndexedDB. Problems that stop the game are shown on the page in words.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/BrowserStorage.h"
#include "app/PageOptions.h"

namespace crusher {

class Autoplay;
class SceneHost;
class WebAudio;
class WebInput;

class WebPlayer {
  public:
    explicit WebPlayer(PageOptions options);
    ~WebPlayer();
    WebPlayer(const WebPlayer&) = delete;
    WebPlayer& operator=(const WebPlayer&) = delete;

    // Creates the context; false, with the words for the player in `problem`, when there is no WebGL 2.
    bool Open(std::string& problem);
    // One animation frame of the page.
    void Frame();
    // Shows why the game cannot go on (and reports it when asked to); the frames stop.
    void Fail(const std::string& problem);
    void SetPaused(bool paused);
    // Where the HUD is now, as JSON (empty before the scene is loaded).
    std::string Probes();

  private:
    enum class Stage { OpeningStorage, Playing, Settling, Capturing, Reporting, Stopped };

    bool Start();
    void Tick();
    void UpdateCanvasSize();
    void Report();

    PageOptions options_;
    std::optional<BrowserStorage> storage_;
    std::shared_ptr<WebInput> input_;
    std::shared_ptr<WebAudio> audio_;
    std::unique_ptr<SceneHost> host_;
    std::unique_ptr<Autoplay> autoplay_;
    Stage stage_ = Stage::OpeningStorage;
    int context_ = 0;
    int width_ = 0, height_ = 0;
    bool paused_ = false;
    double lastTime_ = 0.0;
    int played_ = 0;
    double firstFrameSeconds_ = 0.0;
    int captureFrames_ = 0;
    bool pictureTaken_ = false;
    nlohmann::json probes_;
};

}  // namespace crusher
