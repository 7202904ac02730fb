#pragma once
// Plays the game in a window: an SDL window shaped like a phone with a GL 3.3 core context, the scene
// ticked once per presented frame with the real time elapsed, SDL's events turned into input, pause and
// resume, low-memory notices and quitting. With --frames it plays that many frames (on a fixed frame
// interval, so the same seed gives the same pictures) and, with --screenshot, writes the last one.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/DebugOverlay.h"
#include "app/FrameLimiter.h"
#include "app/Options.h"
#include "app/SceneHost.h"

union SDL_Event;
struct SDL_Window;

namespace crusher {

class Scene;
class SdlInput;

class WindowPlayer {
  public:
    enum class OpenResult { Opened, NoDisplay, NoContext };

    explicit WindowPlayer(const Options& options);
    ~WindowPlayer();
    WindowPlayer(const WindowPlayer&) = delete;
    WindowPlayer& operator=(const WindowPlayer&) = delete;

    // Starts SDL's video, opens the window and its context; `problem` says what failed.
    OpenResult Open(std::string& problem);
    // Loads the scene and plays until the window closes, the game quits or the frames asked for are
    // played. Returns the exit status: 0, 1 when the screenshot cannot be written, 2 when the scene
    // cannot be loaded.
    int Play(std::ostream& err);

    // Called every frame before the scene ticks, after the frame's events were handled.
    std::vector<std::function<void(Scene&)>> beforeFrame;

    // Seconds from the start of the process to the first presented frame (the launch colour, as soon as
    // the window has a context) and to the first frame of the game (0 before them).
    double firstFrameSeconds() const { return firstFrameSeconds_; }
    double firstGameFrameSeconds() const { return firstGameFrameSeconds_; }

  private:
    // One frame: events → hooks → the scene → overlay → present. False when the player is done.
    bool RunFrame(float seconds);
    bool HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void SetPaused(bool paused);
    void UpdateDrawableSize();
    void ChooseSwapInterval();
    bool CaptureScreenshot(std::ostream& err);

    Options options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    std::shared_ptr<SdlInput> input_;
    std::unique_ptr<SceneHost> host_;
    FrameLimiter limiter_;
    DebugOverlay overlay_;
    bool focused_ = true;
    bool minimised_ = false;
    bool paused_ = false;
    bool quit_ = false;
    double openedSeconds_ = 0.0;
    double loadedSeconds_ = 0.0;
    double firstFrameSeconds_ = 0.0;
    double firstGameFrameSeconds_ = 0.0;
};

}  // namespace crusher
