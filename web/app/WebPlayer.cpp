#include "app/WebPlayer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/Autoplay.h"
#include "app/PageReport.h"
#include "app/SceneHost.h"
#include "app/Screenshot.h"
#include "audio/AudioBackend.h"
#include "audio/WebAudio.h"
#include "core/Application.h"
#include "core/LoadError.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "device/Device.h"
#include "device/WebDevice.h"
#include "field/CrusherManager.h"
#include "frame/GlobalScriptableObject.h"
#include "input/Input.h"
#include "input/WebInput.h"
#include "io/Log.h"
#include "io/PreferenceStore.h"
#include "io/Resources.h"
#include "render/RenderBackend.h"
#include "render/Screen.h"
#include "render/gl/GlRenderBackend.h"

namespace crusher {

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the page's packed files and saved games live in Emscripten's file system.
constexpr const char* kResources = "/resources";
constexpr const char* kSaves = "/saves";
constexpr const char* kPicture = "/tmp/report.png";
// Frames to wait for the picture's read-back before reporting without it.
constexpr int kCaptureFrames = 30;
// A longer frame is a stall (a tab in the background, a debugger): the game does not jump ahead by it.
constexpr double kLongestFrame = 0.25;
constexpr double kMostPixelRatio = 2.0;

// clang-format off
EM_JS(void, page_show_message, (const char* text, int fatal), {
    const message = document.getElementById("message");
    if (!message) return;
    message.textContent = UTF8ToString(text);
    message.className = fatal ? "fatal" : "notice";
    message.hidden = false;
});

EM_JS(void, page_replace, (const char* query), {
    location.replace(location.pathname + UTF8ToString(query));
});

// The page says what the game is doing (body's data-state: "playing", "stopped", "failed"), and lets its
// tests read where the HUD is while it plays.
EM_JS(void, page_state, (const char* state), {
    document.body.dataset.state = UTF8ToString(state);
    Module.crusherProbes = () => {
        const text = Module._crusher_probes();
        if (!text) return null;
        const probes = JSON.parse(UTF8ToString(text));
        _free(text);
        return probes;
    };
});
// clang-format on

// The player whose scene the probes read (one a page).
WebPlayer* playing = nullptr;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<WebPlayer*>(user)->SetPaused(event->hidden != 0);
    return EM_FALSE;
}

// The configuration asset holds what every saved value needs; without it nothing can be read or saved.
std::optional<std::string> StartUpProblem() {
    try {
        if (!Resources::LoadOrThrow<GlobalScriptableObject>("GlobalData"))
            return "GlobalData.json: the file is missing from the page's resources";
    } catch (const LoadError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* crusher_probes() {
    const std::string probes = playing ? playing->Probes() : std::string();
    if (probes.empty()) return nullptr;
    char* text = static_cast<char*>(std::malloc(probes.size() + 1));
    std::memcpy(text, probes.c_str(), probes.size() + 1);
    return text;
}

WebPlayer::WebPlayer(PageOptions options) : options_(std::move(options)) {}

std::string WebPlayer::Probes() {
    return host_ && host_->loaded() ? ReportProbes(host_->scene()).dump() : std::string();
}

WebPlayer::~WebPlayer() {
    if (playing == this) playing = nullptr;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    host_.reset();
    Input::SetBackend(nullptr);
    AudioBackend::Use(nullptr);
    RenderBackend::Install(nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebPlayer::Open(std::string& problem) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    // The renderer draws into its own multisampled target and resolves it onto the canvas.
    attributes.antialias = EM_FALSE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        problem =
            "This browser cannot show the game: it offers no WebGL 2 (turn on hardware acceleration, or "
            "try a current Chrome, Firefox or Safari).";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    UpdateCanvasSize();
    // Something to see at once, as a phone shows its launch screen, while the saved game and scene load.
    glClearColor(0.56f, 0.8f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    if (options_.autoplay && !options_.profileGiven) {
        // A stand-in player spends money: it plays on a profile that is never kept.
        storage_ = BrowserStorage::InMemory("/tmp/demo-profile");
    } else {
        storage_.emplace(kSaves);
    }
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    return true;
}

void WebPlayer::UpdateCanvasSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // Beyond two drawing pixels a CSS pixel a phone's eye sees no more, and its GPU pays for every one.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMostPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (input_) input_->SetCanvasSize(cssWidth, cssHeight, width, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    Screen::SetResolution(width, height, false);
    // CSS pixels are 1/96 inch by definition; drawing pixels are `ratio` a CSS pixel.
    const float dpi = static_cast<float>(96.0 * ratio);
    Screen::dpi(dpi);
    if (auto* device = dynamic_cast<WebDevice*>(&Device::Current())) device->SetScreen(width, height, dpi);
}

bool WebPlayer::Start() {
    Application::persistentDataPath(storage_->throwAway() ? storage_->root()
                                                          : storage_->root() / options_.profile);
    if (storage_->state() == BrowserStorage::State::NotKept && !storage_->throwAway()) {
        Log::Error("#Storage: this browser refuses to keep data (" + storage_->problem() +
                   "); the game plays, but its progress will not be kept");
        page_show_message(
            "Your progress will not be kept: this browser does not let the page store data "
            "(a private window, or storage turned off).",
            0);
    }
    Resources::SetRoot(kResources);
    Random::InitState(options_.seed);
    if (const auto problem = StartUpProblem()) {
        Fail("The game cannot start: " + *problem);
        return false;
    }
    // WebGL 2 compiles GLSL ES 3.00, the dialect every shader of the game is written in.
    RenderBackend::Install(std::make_shared<gl::GlRenderBackend>(gl::ShaderDialect::Es300));
    input_ = std::make_shared<WebInput>();
    input_->Listen(kCanvas);
    Input::SetBackend(input_);
    audio_ = WebAudio::Open();
    AudioBackend::Use(audio_);
    UpdateCanvasSize();
    host_ = std::make_unique<SceneHost>("Main");
    try {
        host_->Load();
    } catch (const LoadError& error) {
        Fail(std::string("The game cannot load its scene: ") + error.what());
        return false;
    }
    if (options_.autoplay) autoplay_ = std::make_unique<Autoplay>();
    lastTime_ = emscripten_get_now() / 1000.0;
    playing = this;
    page_state("playing");
    return true;
}

void WebPlayer::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Whatever is held now would never see its release.
    if (paused && input_) input_->CancelAll();
    if (audio_) audio_->Suspend(paused);
    if (host_ && host_->loaded()) host_->scene().SendApplicationPause(paused);
    // A rest is not game time.
    lastTime_ = emscripten_get_now() / 1000.0;
}

void WebPlayer::Tick() {
    const double now = emscripten_get_now() / 1000.0;
    // A number of frames asked for plays on a fixed step: the same seed gives the same frames.
    const double seconds = options_.frames >= 0 ? 1.0 / 60.0 : std::min(now - lastTime_, kLongestFrame);
    lastTime_ = now;
    UpdateCanvasSize();
    Scene& scene = host_->scene();
    if (autoplay_ && stage_ == Stage::Playing) Scene::Guarded([&] { autoplay_->Step(scene); });
    host_->Tick(static_cast<float>(seconds));
    storage_->AfterFrame(PreferenceStore::commitCount());
    ++played_;
    if (firstFrameSeconds_ == 0.0) firstFrameSeconds_ = emscripten_get_now() / 1000.0;
    if (Application::quitRequested()) {
        page_show_message("The game has ended. Reload the page to play again.", 0);
        stage_ = Stage::Stopped;
        page_state("stopped");
    }
}

void WebPlayer::Frame() {
    switch (stage_) {
        case Stage::OpeningStorage:
            if (storage_->state() == BrowserStorage::State::Opening) return;
            stage_ = Start() ? Stage::Playing : Stage::Stopped;
            return;
        case Stage::Playing:
            if (paused_) return;
            Tick();
            if (stage_ != Stage::Playing || options_.frames < 0 || played_ < std::max(options_.frames, 1))
                return;
            stage_ = options_.report ? Stage::Settling : Stage::Stopped;
            if (stage_ == Stage::Stopped) page_state("stopped");
            return;
        case Stage::Settling:
            // A merge's slide ends first (no new presses), so the crushers on the field are those saved.
            if (CrusherManager::Instance && CrusherManager::Instance->isMerging) {
                Tick();
                return;
            }
            probes_ = ReportProbes(host_->scene());
            RenderBackend::Current().RequestScreenCapture([this](TextureRef picture) {
                std::string problem;
                pictureTaken_ = picture && WritePng(*picture, kPicture, problem);
                if (!pictureTaken_) Log::Error("#Report: no picture of the canvas (" + problem + ")");
                stage_ = Stage::Reporting;
            });
            stage_ = Stage::Capturing;
            return;
        case Stage::Capturing:
            // The picture is read back a frame or two later. The game stands still meanwhile, drawn again
            // as it is, so the state reported is the state pictured and saved.
            RenderBackend::Current().Render(host_->scene());
            if (stage_ == Stage::Capturing && ++captureFrames_ > kCaptureFrames) {
                Log::Error("#Report: the canvas was not read back");
                stage_ = Stage::Reporting;
            }
            return;
        case Stage::Reporting:
            // Everything committed is in IndexedDB before the report says what was saved.
            if (!storage_->idle()) return;
            Report();
            return;
        case Stage::Stopped:
            return;
    }
}

void WebPlayer::Report() {
    stage_ = Stage::Stopped;
    page_state("stopped");
    const ReportFacts facts{played_, firstFrameSeconds_, width_, height_,
                            storage_->state() == BrowserStorage::State::Kept};
    PostReport(options_.stage, ReportJson(facts, probes_), pictureTaken_ ? kPicture : "", [this] {
        if (!options_.reloadAs.empty()) page_replace(ReloadQuery(options_).c_str());
    });
}

void WebPlayer::Fail(const std::string& problem) {
    Log::Error("crusher: " + problem);
    page_show_message(problem.c_str(), 1);
    page_state("failed");
    stage_ = Stage::Stopped;
    if (options_.report) PostReport(options_.stage, ProblemJson(problem), "", [] {});
}

}  // namespace crusher
