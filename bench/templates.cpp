// Instantiating a 20-object template: every object with a transform pose, half of them with a behaviour
// whose fields hold numbers, a colour, a list and references into the instance.
#include <benchmark/benchmark.h>

#include "core/Scene.h"
#include "core/Template.h"
#include "core/TypeRegistry.h"

namespace crusher {
namespace {

class Widget : public Behaviour {
  public:
    float speed = 0;
    int count = 0;
    Color tint;
    Ref<Transform> target;
    std::vector<Ref<SceneObject>> links;
    // These keys must match the ones TwentyObjects writes into each component's JSON; a renamed
    // key has to change in both places.
    static void Reflect(TypeBuilder<Widget>& type) {
        type.Field("speed", &Widget::speed)
            .Field("count", &Widget::count)
            .Field("tint", &Widget::tint)
            .Field("target", &Widget::target)
            .Field("links", &Widget::links);
    }
};

// Appending instead of "o" + text keeps GCC 12's false -Wrestrict alarm on operator+ quiet.
std::string ObjectId(int i) {
    std::string id = "o";
    id += std::to_string(i);
    return id;
}

Json TwentyObjects() {
    Json root = {{"id", "o0"}, {"position", {0, 0, 0}}, {"children", Json::array()}};
    // Starts at 1 because the root is already o0, so the nineteen children bring the total to
    // twenty.
    for (int i = 1; i < 20; ++i) {
        Json child = {{"id", ObjectId(i)}, {"position", {i, 0, 0}}, {"rotation", {0, i * 10, 0}}};
        // Even i from 2 to 18 carry a Widget. For i = 4 that gives speed 6, count 4, a target of
        // o3, which has no Widget itself, and links to o0 and o1.
        if (i % 2 == 0) {
            child["components"] =
                Json::array({Json{{"type", "Widget"},
                                  {"speed", 1.5 * i},
                                  {"count", i},
                                  {"tint", {1, 0.5, 0.25}},
                                  {"target", {{"ref", ObjectId(i - 1)}}},
                                  {"links", Json::array({Json{{"ref", "o0"}}, Json{{"ref", "o1"}}})}}});
        }
        root["children"].push_back(child);
    }
    return root;
}

void BM_InstantiateTwentyObjects(benchmark::State& state) {
    // Registered before the template is parsed and instantiated, because the JSON refers to the
    // component only by this name.
    TypeRegistry::Instance().Register<Widget, Behaviour>("Widget");
    const TemplateRef source = Template::Parse(TwentyObjects(), "Bench.json");
    Scene scene;
    std::vector<SceneObject*> made;
    for (auto _ : state) {
        made.push_back(&scene.Instantiate(*source));
        // Keeps the scene from growing with the iteration count: after 512 instances they are
        // destroyed with the clock paused. Clearing the list stops the next round from destroying
        // the same pointers again.
        if (made.size() == 512) {
            state.PauseTiming();
            for (SceneObject* object : made) scene.Destroy(*object);
            made.clear();
            scene.Tick(0.0f);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    // The inverted rate is elapsed seconds divided by iterations * 1e-6, which is microseconds per
    // instance: 1000 iterations in 0.02 s give 0.02 / 0.001 = 20.
    state.counters["us_per_instance"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateTwentyObjects);

}  // namespace
}  // namespace crusher
