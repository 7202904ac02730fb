/*
 * Gathers what the game shows and holds into JSON and posts it from the browser. ReportProbes
 * reads positions and colours from the live scene; the player keeps that result until the picture
 * is taken, and ReportJson then joins it with the frame facts and the current balance, roster and
 * error count. PostReport passes the text to the page's script together with a callback on the
 * heap, and crusher_report_sent gets that callback back once the requests have ended.
 */
#include "app/PageReport.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "core/Scene.h"
#include "field/Crusher.h"
#include "field/CrusherManager.h"
#include "frame/Global.h"
#include "io/Log.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"

namespace crusher {

namespace {

using nlohmann::json;

json ColourOf(const Color& c) {
    return json::array({c.r, c.g, c.b});
}

// A missing object or UIRect gives JSON null, so the key stays in the report with no position.
json RectOf(Scene& scene, std::string_view name) {
    SceneObject* object = scene.Find(name);
    UIRect* rect = object ? object->GetComponent<UIRect>() : nullptr;
    if (!rect) return nullptr;
    const Rect r = rect->screenRect();
    return json::array({r.x, r.y, r.width, r.height});
}

// Where a renderer's object appears, with its material's colour.
json Sample(SceneObject& object, const Vector3& offset = Vector3(0.0f)) {
    auto* renderer = object.GetComponent<MeshRenderer>();
    Camera* camera = Camera::main();
    if (!renderer || !camera) return nullptr;
    // The offset is added in world space, before projection, so one object can be sampled at
    // several points along its length.
    const Vector3 at = camera->WorldToScreenPoint(object.transform().position() + offset);
    return {{"at", json::array({at.x, at.y})}, {"colour", ColourOf(renderer->material()->color())}};
}

}  // namespace

json ReportProbes(Scene& scene) {
    json probes = json::object();
    SceneObject* money = scene.Find("Money");
    // Without its label "money" is left out altogether, unlike the rectangles below, which become
    // null.
    if (TextLabel* label = money ? money->GetComponent<TextLabel>() : nullptr)
        probes["money"] = {{"rect", RectOf(scene, "Money")}, {"colour", ColourOf(label->color())}};
    probes["income"] = RectOf(scene, "IncomeButton");
    probes["settingsButton"] = RectOf(scene, "SettingsButton");
    SceneObject* panel = scene.Find("SettingsPanel");
    probes["settingsOpen"] = panel && panel->activeInHierarchy();
    // Depends on the line above having stored a boolean: the JSON value is converted to bool here,
    // and another type would throw. A closed panel reports null even if its button exists.
    probes["closeButton"] = probes["settingsOpen"] ? RectOf(scene, "CloseButton") : json(nullptr);
    probes["speed"] = RectOf(scene, "SpeedButton");
    json belt = json::array();
    if (SceneObject* frame = scene.Find("BeltFrame")) {
        // The belt's frame and its slats share one hue.
        for (float dx : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) {
            // Five points, one unit apart from -2 to 2 and 0.16 above the frame's origin. Points
            // that cannot be sampled are skipped, so the list may be shorter or empty.
            if (json sample = Sample(*frame, Vector3(dx, 0.16f, 0.0f)); !sample.is_null())
                belt.push_back(sample);
        }
    }
    probes["belt"] = belt;
    json crushers = json::array();
    if (CrusherManager::Instance) {
        for (const Ref<Crusher>& crusher : CrusherManager::Instance->crushers) {
            for (Transform* child : crusher->sceneObject().transform().children()) {
                // Only direct children are looked at, and the housing gives the crusher's place
                // and colour. A crusher without a usable one adds nothing here but still counts in
                // Roster, so the two lists need not match by index.
                if (child->sceneObject().name() != "Housing") continue;
                if (json sample = Sample(child->sceneObject()); !sample.is_null()) crushers.push_back(sample);
            }
        }
    }
    probes["crushers"] = crushers;
    return probes;
}

namespace {

// The crushers on the field, by level.
json Roster() {
    json roster = json::array();
    if (CrusherManager::Instance) {
        for (const Ref<Crusher>& crusher : CrusherManager::Instance->crushers)
            roster.push_back(static_cast<int>(crusher->GetCrusherLevel()));
    }
    return roster;
}

// clang-format off
EM_JS(void, report_post, (const char* stage, const char* body, const char* picture, void* done), {
    const name = UTF8ToString(stage);
    const file = UTF8ToString(picture);
    const post = (suffix, data, type) =>
        fetch("report/" + name + suffix, {method: "POST", body: data, headers: {"Content-Type": type}})
            .catch((error) => console.error("#Report: cannot send " + name + suffix + " (" + error + ")"));
    // The page's shell keeps the log's lines (standard error) for the report.
    const report = JSON.parse(UTF8ToString(body));
    report.log = Module.crusherLog || [];
    report.soundsStarted = Module.crusherAudio ? Module.crusherAudio.started : 0;
    const sending = [post(".json", JSON.stringify(report), "application/json")];
    if (file) sending.push(post(".png", FS.readFile(file), "image/png"));
    Promise.all(sending).then(() => Module._crusher_report_sent(done));
});
// clang-format on

}  // namespace

// Takes back the ownership PostReport released, so it must run exactly once for each pointer. The
// script catches a failed request, which lets its final step call this whether or not the sending
// worked. The callback is deleted after it has run.
extern "C" EMSCRIPTEN_KEEPALIVE void crusher_report_sent(void* done) {
    const std::unique_ptr<std::function<void()>> callback(static_cast<std::function<void()>*>(done));
    (*callback)();
}

// The balance, roster and error count are read during this call, while `probes` may be older; they
// agree only if the game has stood still since the probes were taken.
std::string ReportJson(const ReportFacts& facts, const json& probes) {
    const json report = {
        {"frames", facts.frames},
        {"firstFrameSeconds", facts.firstFrameSeconds},
        {"balance", Global::money()},
        {"roster", Roster()},
        {"canvas", {{"width", facts.canvasWidth}, {"height", facts.canvasHeight}}},
        {"storage", facts.storageKept ? "indexeddb" : "memory"},
        {"errors", Log::errorCount()},
        {"probes", probes},
    };
    return report.dump();
}

std::string ProblemJson(const std::string& problem) {
    // The inner braces make a key and value pair; with a single pair of braces this would be an
    // array of two strings.
    return json{{"problem", problem}}.dump();
}

void PostReport(const std::string& stage, const std::string& body, const std::filesystem::path& picture,
                std::function<void()> done) {
    // The requests outlive this call, so the callback moves to the heap. The strings need not: the
    // script copies them, and reads the picture file, before report_post returns. An empty
    // `picture` sends the JSON alone.
    auto callback = std::make_unique<std::function<void()>>(std::move(done));
    report_post(stage.c_str(), body.c_str(), picture.c_str(), callback.release());
}

}  // namespace crusher
