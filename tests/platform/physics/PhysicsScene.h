#pragma once
// Small physics scenes for the tests: a floor, bodies and a behaviour that records trigger events.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "render/Mesh.h"

namespace crusher::test {

inline constexpr float kStep = 0.02f;

// Runs `steps` frames of exactly one physics step each.
inline void Step(Scene& scene, int steps = 1) {
    for (int i = 0; i < steps; ++i) scene.Tick(kStep);
}

// A static floor whose top is at y = 0.
inline SceneObject& MakeFloor(Scene& scene) {
    auto& floor = scene.CreateObject("floor");
    floor.transform().position({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size({40, 1, 40});
    return floor;
}

inline SceneObject& MakeBox(Scene& scene, std::string name, const Vector3& position,
                            const Vector3& size = Vector3(1), bool withBody = true) {
    auto& object = scene.CreateObject(std::move(name));
    object.transform().position(position);
    object.AddComponent<BoxCollider>().size(size);
    if (withBody) object.AddComponent<RigidBody>();
    return object;
}

// A closed unit cube (±0.5) as a triangle mesh.
inline MeshRef CubeMesh() {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    mesh->triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    mesh->RecalculateBounds();
    return mesh;
}

struct TriggerRecord {
    enum Kind { Enter, Stay, Exit } kind;
    std::string other;
    long long step;
};

// Records every trigger event with the physics step it came in.
class TriggerLog : public Behaviour {
  public:
    std::vector<TriggerRecord> records;
    void OnTriggerEnter(Collider& other) override { Add(TriggerRecord::Enter, other); }
    void OnTriggerStay(Collider& other) override { Add(TriggerRecord::Stay, other); }
    void OnTriggerExit(Collider& other) override { Add(TriggerRecord::Exit, other); }
    int Count(TriggerRecord::Kind kind) const {
        int n = 0;
        for (const auto& r : records) n += r.kind == kind;
        return n;
    }

  private:
    void Add(TriggerRecord::Kind kind, Collider& other) {
        records.push_back({kind, other.sceneObject().name(), std::llround(Time::fixedTime() / kStep)});
    }
};

// Runs a callback in every FixedUpdate, as code or a physics-mode tween would.
class FixedAction : public Behaviour {
  public:
    std::function<void()> action;
    void FixedUpdate() override {
        if (action) action();
    }
};

}  // namespace crusher::test
