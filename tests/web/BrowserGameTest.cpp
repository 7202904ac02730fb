// The built page in a real browser: Chromium without a display (headless, WebGL 2 through SwiftShader)
// opens the page from a local server, the page plays and posts a report with its picture back, and the
// picture is checked as the window test checks a window. Also: the saved game across a reload and across
// a killed browser, and the page's word when the browser has no WebGL 2.
// CRUSHER_WEB_PAGE names the folder of the built page (build/web); without it these tests are skipped,
// unless CRUSHER_REQUIRE_WEB=1 (CI), when they fail.

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "render/Texture.h"
#include "support/ChildProcess.h"
#include "support/DevToolsPipe.h"
#include "support/PictureChecks.h"

namespace crusher {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test;
using namespace std::chrono_literals;

// Software WebGL is slow: 600 frames took 85 s with two of these tests at once on two cores. The wait
// ends as soon as the report is there.
constexpr auto kPatience = 300s;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    // Through rdbuf: GCC 12 at -O3 warns of a null dereference inside istreambuf_iterator.
    bytes << in.rdbuf();
    return bytes.str();
}

// The last lines of a log, for a failure's message.
std::string Tail(const std::string& text, std::size_t lines = 30) {
    std::size_t at = text.size();
    for (std::size_t n = 0; n <= lines && at != std::string::npos && at > 0; ++n)
        at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "crusher-browser-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

Rect RectOf(const json& r) {
    return {r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()};
}

Color ColourOf(const json& c) {
    Color colour;
    colour.r = c.at(0).get<float>();
    colour.g = c.at(1).get<float>();
    colour.b = c.at(2).get<float>();
    return colour;
}

std::vector<ColourSample> SamplesOf(const json& list) {
    std::vector<ColourSample> samples;
    for (const json& s : list)
        samples.emplace_back(Vector2(s.at("at").at(0).get<float>(), s.at("at").at(1).get<float>()),
                             ColourOf(s.at("colour")));
    return samples;
}

class BrowserGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* page = std::getenv("CRUSHER_WEB_PAGE");
        const char* require = std::getenv("CRUSHER_REQUIRE_WEB");
        if (!page || !*page) {
            if (require && std::string(require) == "1")
                FAIL() << "CRUSHER_REQUIRE_WEB=1 but CRUSHER_WEB_PAGE does not name the built page";
            GTEST_SKIP() << "CRUSHER_WEB_PAGE names the built page's folder (build/web): tools/test sets it";
        }
        page_ = page;
        ASSERT_TRUE(fs::is_regular_file(page_ / "index.html")) << page_ << " holds no index.html";
        out_ = temp_.path() / "reports";
        userData_ = temp_.path() / "chromium";
        fs::create_directories(out_);
        fs::create_directories(userData_);

        std::string problem;
        server_ = std::make_unique<ChildProcess>(
            ChildProcess::Launch{
                .argv = {"python3", CRUSHER_SERVE_PY, "--root", page_.string(), "--out", out_.string()},
                .env = {},
                .readStdout = true,
                .stderrFile = temp_.path() / "server.log"},
            problem);
        ASSERT_TRUE(problem.empty()) << problem;
        const std::optional<std::string> address = server_->ReadLine(10s);
        ASSERT_TRUE(address && address->starts_with("http://127.0.0.1:"))
            << "serve.py named no address: " << ReadAll(temp_.path() / "server.log");
        address_ = *address;
    }

    static std::vector<std::string> SoftwareWebGl() {
        return {"--use-angle=swiftshader", "--enable-unsafe-swiftshader"};
    }

    // Chromium on the page with this query, on the test's own user data, with these graphics flags. With
    // `dumpDom` it prints the page's document once loaded, on its standard output, and quits; with
    // `devTools` it takes commands on its DevTools pipes (ChildProcess::TakeDevTools).
    std::unique_ptr<ChildProcess> OpenBrowser(const std::string& query,
                                              std::vector<std::string> graphics = SoftwareWebGl(),
                                              bool dumpDom = false, bool devTools = false) {
        std::vector<std::string> argv = {
            "chromium", "--headless=new", "--window-size=" + windowSize_,
            "--user-data-dir=" + userData_.string(), "--disk-cache-dir=" + (temp_.path() / "cache").string(),
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-extensions", "--disable-default-apps",
            "--disable-breakpad", "--password-store=basic", "--mute-audio",
            // Nothing but the test's own server is reachable.
            "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1", "--proxy-server=127.0.0.1:9",
            "--proxy-bypass-list=127.0.0.1",
            // A page in the background still runs its frames.
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows"};
        argv.insert(argv.end(), graphics.begin(), graphics.end());
        if (devTools) argv.emplace_back("--remote-debugging-pipe");
        // Chromium's sandbox refuses to run as root.
        if (geteuid() == 0) {
            argv.emplace_back("--no-sandbox");
            // Else a bar warning of the flag takes 56 pixels of the page's height.
            argv.emplace_back("--test-type");
        }
        // An app window has no toolbar, so the page gets the whole 360 x 640.
        const std::string url = address_ + "index.html?" + query;
        if (dumpDom) {
            argv.emplace_back("--dump-dom");
            argv.push_back(url);
        } else {
            argv.push_back("--app=" + url);
        }
        const fs::path home = temp_.path() / "home";
        std::string problem;
        auto browser = std::make_unique<ChildProcess>(
            ChildProcess::Launch{.argv = argv,
                                 // Nothing is read from or written to the user's own profile.
                                 .env = {{"HOME", home.string()},
                                         {"XDG_CONFIG_HOME", (home / ".config").string()},
                                         {"XDG_CACHE_HOME", (home / ".cache").string()}},
                                 .readStdout = dumpDom,
                                 .stderrFile = temp_.path() / "chromium.log",
                                 .devToolsPipes = devTools},
            problem);
        EXPECT_TRUE(problem.empty()) << problem;
        return browser;
    }

    // The report of `stage` (and its picture, when `picture`), once the page has posted it; nullopt (with a
    // failure saying why) when the browser quits or the patience runs out first.
    std::optional<json> WaitForReport(ChildProcess& browser, const std::string& stage, bool picture = true) {
        const fs::path facts = out_ / (stage + ".json");
        const fs::path png = out_ / (stage + ".png");
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!fs::exists(facts) || (picture && !fs::exists(png))) {
            if (!browser.running() || std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "no report \"" << stage << "\" "
                              << (browser.running() ? "in time" : "before Chromium quit")
                              << "; Chromium said:\n"
                              << Tail(ReadAll(temp_.path() / "chromium.log")) << "\nreports: " << Listing();
                return std::nullopt;
            }
            std::this_thread::sleep_for(100ms);
        }
        try {
            return json::parse(ReadAll(facts));
        } catch (const json::exception& e) {
            ADD_FAILURE() << facts << " is not JSON: " << e.what() << "\n" << ReadAll(facts);
            return std::nullopt;
        }
    }

    // The picture the page posted, rows bottom-up as the engine keeps them.
    std::optional<Texture> Picture(const std::string& stage) {
        const std::string bytes = ReadAll(out_ / (stage + ".png"));
        Texture picture(1, 1);
        std::string problem;
        if (!picture.LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                               &problem)) {
            ADD_FAILURE() << stage << ".png: " << problem;
            return std::nullopt;
        }
        return picture;
    }

    std::string Listing() const {
        std::string names;
        for (const auto& entry : fs::directory_iterator(out_))
            names += entry.path().filename().string() + " ";
        return names.empty() ? "none" : names;
    }

    fs::path page_;
    TempFolder temp_;
    fs::path out_, userData_;
    std::unique_ptr<ChildProcess> server_;
    std::string address_;
    // The phone the window test draws; tests that check no picture play faster on fewer pixels.
    std::string windowSize_ = "360,640";
};

// The game's own log, for a failure's message.
std::string LogOf(const json& report) {
    std::string lines;
    if (report.contains("log"))
        for (const json& line : report["log"]) lines += line.get<std::string>() + "\n";
    return Tail(lines);
}

TEST_F(BrowserGameTest, AutoplayDrawsTheFieldAndTheHudAndReportsNoErrors) {
    auto browser = OpenBrowser("autoplay&frames=300&report");
    const std::optional<json> report = WaitForReport(*browser, "played");
    ASSERT_TRUE(report);
    browser->Kill();
    ASSERT_FALSE(report->contains("problem")) << report->dump(2);
    EXPECT_EQ(report->at("errors").get<int>(), 0) << LogOf(*report);
    EXPECT_EQ(report->at("frames").get<int>(), 300);
    EXPECT_EQ(report->at("storage").get<std::string>(), "memory") << "autoplay plays on a throw-away profile";
    EXPECT_GT(report->at("firstFrameSeconds").get<double>(), 0.0);

    const std::optional<Texture> played = Picture("played");
    ASSERT_TRUE(played);
    EXPECT_EQ(played->width(), report->at("canvas").at("width").get<int>());
    EXPECT_EQ(played->height(), report->at("canvas").at("height").get<int>());
    ASSERT_EQ(played->width(), 360);
    ASSERT_EQ(played->height(), 640);

    // Not blank: many colours.
    EXPECT_GT(DistinctColours(*played), 60u);

    const json& probes = report->at("probes");
    // The balance is drawn as text in its colour, over its panel.
    const json& money = probes.at("money");
    EXPECT_GT(CountNear(*played, RectOf(money.at("rect")), ToBytes(ColourOf(money.at("colour"))), 40), 60)
        << "balance label";
    // The belt and the crushers in their colours where the camera shows them (objects may hide a few).
    EXPECT_GE(CountMatching(*played, SamplesOf(probes.at("belt"))), 3) << "belt";
    const std::vector<ColourSample> crushers = SamplesOf(probes.at("crushers"));
    ASSERT_FALSE(crushers.empty());
    EXPECT_GE(CountMatching(*played, crushers) * 2, static_cast<int>(crushers.size())) << "crushers";
}

// The saved game of a named profile as two reports show it: the same balance and crushers. The game plays
// 600 frames first (without autoplay, which spends): by then it has earned.
void ExpectSameGame(const json& before, const json& after) {
    EXPECT_EQ(before.at("storage").get<std::string>(), "indexeddb");
    EXPECT_EQ(after.at("storage").get<std::string>(), "indexeddb");
    EXPECT_EQ(before.at("errors").get<int>(), 0) << LogOf(before);
    EXPECT_EQ(after.at("errors").get<int>(), 0) << LogOf(after);
    // A fresh profile has no money: a save that got lost would not show as the same.
    EXPECT_GT(before.at("balance").get<double>(), 0.0) << "the game earned nothing to keep";
    EXPECT_FALSE(before.at("roster").empty());
    EXPECT_EQ(after.at("balance"), before.at("balance"));
    EXPECT_EQ(after.at("roster"), before.at("roster"));
    // Reported at start-up, after the first frame.
    EXPECT_LE(after.at("frames").get<int>(), 1);
}

TEST_F(BrowserGameTest, AReloadedPageGoesOnWithTheSavedGame) {
    windowSize_ = "180,320";
    auto browser = OpenBrowser("profile=reload&frames=600&report&stage=before&reloadAs=after");
    const std::optional<json> before = WaitForReport(*browser, "before");
    ASSERT_TRUE(before);
    const std::optional<json> after = WaitForReport(*browser, "after");
    ASSERT_TRUE(after);
    ExpectSameGame(*before, *after);
}

TEST_F(BrowserGameTest, AKilledBrowserLosesNothingTheReportSaw) {
    windowSize_ = "180,320";
    auto browser = OpenBrowser("profile=killed&frames=600&report&stage=before");
    const std::optional<json> before = WaitForReport(*browser, "before");
    ASSERT_TRUE(before);
    // At once, as a phone's system ends a tab: no unload, no flushing.
    browser->Kill();
    auto again = OpenBrowser("profile=killed&frames=0&report&stage=after");
    const std::optional<json> after = WaitForReport(*again, "after");
    ASSERT_TRUE(after);
    ExpectSameGame(*before, *after);
}

TEST_F(BrowserGameTest, WithoutWebGl2ThePageSaysSo) {
    auto browser =
        OpenBrowser("frames=0&report&stage=nogl", {"--disable-gpu", "--disable-software-rasterizer"});
    const std::optional<json> report = WaitForReport(*browser, "nogl", false);
    ASSERT_TRUE(report);
    ASSERT_TRUE(report->contains("problem")) << report->dump(2);
    EXPECT_NE(report->at("problem").get<std::string>().find("WebGL 2"), std::string::npos) << report->dump(2);
    browser->Kill();

    // And the player reads it on the page.
    auto dump = OpenBrowser("", {"--disable-gpu", "--disable-software-rasterizer"}, true);
    std::string document;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::string> line = dump->ReadLine(1s);
        if (line) {
            document += *line + "\n";
        } else if (!dump->running()) {
            break;
        } else {
            std::this_thread::sleep_for(50ms);
        }
    }
    const std::size_t at = document.find("id=\"message\"");
    ASSERT_NE(at, std::string::npos) << document;
    const std::string element = document.substr(at, document.find("</div>", at) - at);
    EXPECT_NE(element.find("WebGL 2"), std::string::npos) << element;
    EXPECT_EQ(element.find("hidden"), std::string::npos) << element;
}

// Where a probe's rectangle (drawing pixels from the canvas's lower-left corner) lies on the page, in CSS
// pixels from the page's top-left, as the browser's input events name points.
struct CanvasOnPage {
    double left = 0, top = 0, ratio = 1;
    int height = 0;
    Vector2 CentreOf(const json& rect) const {
        const Rect r = RectOf(rect);
        const Vector2 c = r.center();
        return {static_cast<float>(left + c.x / ratio), static_cast<float>(top + (height - c.y) / ratio)};
    }
};

TEST_F(BrowserGameTest, AFingerOpensTheSettingsAndTheMouseClosesThem) {
    auto browser = OpenBrowser("profile=input", SoftwareWebGl(), false, true);
    std::unique_ptr<DevToolsPipe> devTools = browser->TakeDevTools();
    ASSERT_TRUE(devTools);
    const std::string page = devTools->AttachToPage();
    // The game says on its page when it plays.
    const auto until = [&](const std::string& expression, const char* what) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (devTools->Evaluate(page, expression) != true) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << what << " did not happen; Chromium said:\n"
                              << Tail(ReadAll(temp_.path() / "chromium.log"));
                return false;
            }
            std::this_thread::sleep_for(100ms);
        }
        return true;
    };
    ASSERT_TRUE(until("document.body.dataset.state === 'playing'", "the game's start"));
    const json placed = devTools->Evaluate(page, R"(({
        probes: Module.crusherProbes(), rect: document.getElementById("canvas").getBoundingClientRect().toJSON(),
        ratio: devicePixelRatio, height: document.getElementById("canvas").height }))");
    const CanvasOnPage canvas{placed["rect"]["left"].get<double>(), placed["rect"]["top"].get<double>(),
                              placed["ratio"].get<double>(), placed["height"].get<int>()};
    ASSERT_FALSE(placed["probes"]["settingsOpen"].get<bool>());

    // A finger on the gear, as a phone's touch screen sends it.
    const Vector2 gear = canvas.CentreOf(placed["probes"]["settingsButton"]);
    const json finger = {{"x", gear.x}, {"y", gear.y}, {"id", 1}};
    devTools->Call("Input.dispatchTouchEvent",
                   {{"type", "touchStart"}, {"touchPoints", json::array({finger})}}, page);
    devTools->Call("Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", json::array()}}, page);
    ASSERT_TRUE(until("Module.crusherProbes().settingsOpen", "the settings panel's opening"));

    // The left mouse button on Close.
    const Vector2 close = canvas.CentreOf(devTools->Evaluate(page, "Module.crusherProbes().closeButton"));
    for (const char* type : {"mousePressed", "mouseReleased"})
        devTools->Call(
            "Input.dispatchMouseEvent",
            {{"type", type}, {"x", close.x}, {"y", close.y}, {"button", "left"}, {"clickCount", 1}}, page);
    EXPECT_TRUE(until("!Module.crusherProbes().settingsOpen", "the settings panel's closing"));
}

}  // namespace
}  // namespace crusher
