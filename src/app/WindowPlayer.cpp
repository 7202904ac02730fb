#include "app/WindowPlayer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ostream>

#include "app/HeadlessRunner.h"
#include "app/ProcessInfo.h"
#include "app/Screenshot.h"
#include "app/WindowSize.h"
#include "core/Application.h"
#include "core/LoadError.h"
#include "core/Scene.h"
#include "device/Device.h"
#include "device/SdlDevice.h"
#include "input/Input.h"
#include "input/SdlInput.h"
#include "io/Log.h"
#include "io/PreferenceStore.h"
#include "presentation/DebugDrawing.h"
#include "render/RenderBackend.h"
#include "render/Screen.h"
#include "render/gl/GlRenderBackend.h"

namespace crusher {

namespace {
// Frames to wait for a screen capture's read-back before giving up.
constexpr int kCaptureFrames = 30;
}  // namespace

WindowPlayer::WindowPlayer(const Options& options) : options_(options) {}

WindowPlayer::~WindowPlayer() {
    // Captures still waiting call back into this player; the back end needs the context to go away.
    RenderBackend::Current().FinishCaptures();
    host_.reset();
    Input::SetBackend(nullptr);
    RenderBackend::Install(nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

WindowPlayer::OpenResult WindowPlayer::Open(std::string& problem) {
    // Phone players expect the screen to stay on, and a tap not to be counted twice as a click.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        problem = SDL_GetError();
        return OpenResult::NoDisplay;
    }
    videoStarted_ = true;
    // SDL falls back to its offscreen driver when no display answers; nobody would see that window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        problem = "no display answers (SDL chose its " + std::string(driver) + " driver)";
        return OpenResult::NoDisplay;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    WindowSize size{options_.windowWidth, options_.windowHeight};
    if (size.width == 0) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
        size = FitPortraitWindow(usable.w, usable.h);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Crusher", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (!window_) {
        problem = SDL_GetError();
        return OpenResult::NoContext;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || epoxy_gl_version() < 33) {
        problem = context_ ? "the driver offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                                 std::to_string(epoxy_gl_version() % 10)
                           : std::string(SDL_GetError());
        return OpenResult::NoContext;
    }
    ChooseSwapInterval();
    // Something to see at once, as a phone shows its launch screen: the renderer's shaders and the
    // scene take a moment longer.
    glClearColor(0.56f, 0.8f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
    firstFrameSeconds_ = SecondsSinceProcessStart();
    RenderBackend::Install(std::make_shared<gl::GlRenderBackend>());

    input_ = std::make_shared<SdlInput>();
    Input::SetBackend(input_);
    UpdateDrawableSize();
    openedSeconds_ = SecondsSinceProcessStart();
    return OpenResult::Opened;
}

void WindowPlayer::ChooseSwapInterval() {
    if (options_.frames > 0) {
        // A recording runs as fast as it can.
        SDL_GL_SetSwapInterval(0);
        limiter_.cap(0);
        return;
    }
    // Adaptive vsync first (a late frame tears rather than waits a whole refresh), then plain vsync.
    const bool vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode{};
    const int refresh =
        SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    // Where vsync holds, a cap just above the display's rate never waits; where a driver accepts vsync
    // but does not wait (virtual displays), it keeps the game from spinning.
    if (options_.fpsGiven) {
        limiter_.cap(options_.fps);
    } else {
        limiter_.cap(vsync ? refresh + refresh / 10 : options_.fps);
    }
}

void WindowPlayer::UpdateDrawableSize() {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window_, &width, &height);
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    Screen::SetResolution(width, height, fullscreen);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && windowWidth > 0) {
        // SDL's figure is per window unit; the game measures in drawable pixels.
        dpi *= static_cast<float>(width) / static_cast<float>(windowWidth);
    } else {
        dpi = 0.0f;
    }
    Screen::dpi(dpi);
    if (auto* device = dynamic_cast<SdlDevice*>(&Device::Current())) device->SetScreen(width, height, dpi);
    input_->SetWindowSize(windowWidth, windowHeight, width, height);
}

void WindowPlayer::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (host_ && host_->loaded()) host_->scene().SendApplicationPause(paused);
}

void WindowPlayer::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateDrawableSize();
            break;
        default:
            break;
    }
    SetPaused(!focused_ || minimised_);
}

bool WindowPlayer::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return false;
        case SDL_APP_LOWMEMORY:
            if (host_->loaded()) host_->scene().SendLowMemory();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            minimised_ = true;
            SetPaused(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            SetPaused(!focused_);
            return true;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F1) {
                overlay_.Toggle(window_, context_);
                // The scene's own drawing aids show with the overlay.
                DebugDrawing::enabled(overlay_.visible());
            }
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
                const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        default:
            break;
    }
    if (!overlay_.HandleEvent(event)) input_->Handle(event);
    return true;
}

bool WindowPlayer::RunFrame(float seconds) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!HandleEvent(event)) return false;
    }
    if (Application::quitRequested()) return false;
    if (minimised_ && options_.frames == 0) {
        // Nothing is seen: the game rests, as a phone suspends an app in the background.
        SDL_WaitEventTimeout(nullptr, 100);
        limiter_.Restart();
        return true;
    }
    for (auto& hook : beforeFrame) Scene::Guarded([&] { hook(host_->scene()); });

    host_->Tick(seconds);
    const Scene::FrameTimes& times = host_->scene().lastFrameTimes();
    overlay_.Record({static_cast<float>(times.total - times.physics - times.render),
                     static_cast<float>(times.physics), static_cast<float>(times.render), seconds * 1000.0f});
    overlay_.Draw(host_->scene(), RenderBackend::Current().lastFrameStats());
    SDL_GL_SwapWindow(window_);
    if (firstGameFrameSeconds_ == 0.0) firstGameFrameSeconds_ = SecondsSinceProcessStart();
    return true;
}

bool WindowPlayer::CaptureScreenshot(std::ostream& err) {
    bool done = false;
    TextureRef picture;
    RenderBackend::Current().RequestScreenCapture([&](TextureRef captured) {
        done = true;
        picture = std::move(captured);
    });
    // The read-back completes in a later frame; the game plays on meanwhile, as it would for a player.
    const float frame = 1.0f / static_cast<float>(options_.fps);
    for (int i = 0; !done && i < kCaptureFrames; ++i) {
        if (!RunFrame(frame)) break;
    }
    if (!picture) {
        err << "crusher: cannot take the screenshot: this renderer cannot read the screen back\n";
        return false;
    }
    std::string problem;
    if (!WritePng(*picture, options_.screenshot, problem)) {
        err << "crusher: cannot take the screenshot: " << problem << '\n';
        return false;
    }
    return true;
}

int WindowPlayer::Play(std::ostream& err) {
    host_ = std::make_unique<SceneHost>(options_.scene);
    try {
        host_->Load();
    } catch (const LoadError& error) {
        err << "crusher: cannot load the scene: " << error.what() << '\n';
        return 2;
    }
    loadedSeconds_ = SecondsSinceProcessStart();
    SDL_ShowWindow(window_);

    int status = 0;
    if (options_.frames > 0) {
        // A fixed interval: the same seed and profile give the same frames, whatever the machine.
        const float frame = 1.0f / static_cast<float>(options_.fps);
        int played = 0;
        while (played < options_.frames && RunFrame(frame)) ++played;
        if (played == options_.frames && !options_.screenshot.empty() && !CaptureScreenshot(err)) status = 1;
        err << "crusher: " << played << " frames; first frame presented " << firstFrameSeconds_
            << " s after start (renderer ready " << openedSeconds_ << " s, scene loaded " << loadedSeconds_
            << " s, first game frame " << firstGameFrameSeconds_ << " s); peak resident memory "
            << PeakResidentMegabytes() << " MB\n";
    } else {
        using Wall = std::chrono::steady_clock;
        auto last = Wall::now();
        for (;;) {
            const auto now = Wall::now();
            const float elapsed = std::chrono::duration<float>(now - last).count();
            last = now;
            if (!RunFrame(elapsed)) break;
            limiter_.Wait();
            if (minimised_) last = Wall::now();  // a rest is not game time
        }
    }
    // Whatever was written is already committed; this folds the log into the database file.
    PreferenceStore::Save();
    return status;
}

}  // namespace crusher
