#pragma once
// The scene owns every scene object and runs the frame loop:
//   input and pointer events → pending Start steps → physics steps (behaviours' FixedUpdate, physics-mode
//   tweens, the physics world, trigger events) → Update → routines and scheduled calls → tweens →
//   LateUpdate → render → end-of-frame waits → deferred destruction.
// The most recently constructed live scene is the current one (Scene::Current()).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Behaviour.h"
#include "core/SceneObject.h"
#include "core/SceneSystem.h"
#include "time/Clock.h"
#include "time/RoutineScheduler.h"

namespace crusher {

class TweenEngine;
class Template;
class TypeInfo;

class Scene {
  public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The active scene; throws MissingReference when there is none.
    static Scene& Current();
    static Scene* CurrentOrNull();

    const std::string& name() const { return name_; }

    // ---- objects ----
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a template's tree; the root goes to `position`/`rotation` (or the template's own pose when
    // not given) under `parent`, keeping that world pose.
    SceneObject& Instantiate(const Template& source);
    SceneObject& Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
    // Builds every root of a template into this scene (a scene file).
    void Load(const Template& source);

    // Destroys an object (with its children) or a component at the end of this frame, or after `delay`
    // seconds of scaled time. The object is inactive from now on.
    void Destroy(SceneObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

    // Active objects with the tag, in creation order.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
    SceneObject* Find(std::string_view name) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (!includeInactive && !object->activeInHierarchy()) continue;
            if (object->isDestroying()) continue;
            for (const auto& c : object->components()) {
                auto* typed = dynamic_cast<T*>(c.get());
                if (typed && !c->destroying_ && (includeInactive || c->enabled())) return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& object : objects_) {
            if (object->isDestroying()) continue;
            if (!includeInactive && !object->activeInHierarchy()) continue;
            for (const auto& c : object->components()) {
                auto* typed = dynamic_cast<T*>(c.get());
                if (typed && !c->destroying_ && (includeInactive || c->enabled())) out.push_back(typed);
            }
        }
        return out;
    }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::size_t objectCount() const { return objects_.size(); }

    // ---- frame loop ----
    // Runs one frame of `unscaledSeconds` real time.
    void Tick(float unscaledSeconds);
    // True once the start steps of everything the scene was loaded with have run. Input (taps, keys,
    // scripted players) waits for it: the scene's start-up restores the saved game, and a press before
    // that acts on a half-built state and saves it over the player's.
    bool startedUp() const { return startedUp_; }
    // Delivers an application pause/resume or a low-memory notice to every active behaviour.
    void SendApplicationPause(bool paused);
    void SendLowMemory();

    // Where the last frame's CPU time went, in milliseconds: physics steps, drawing, and the rest
    // (input, behaviours, routines, tweens, destruction). For the debug overlay and benchmarks.
    struct FrameTimes {
        double physics = 0.0;
        double render = 0.0;
        double total = 0.0;
    };
    const FrameTimes& lastFrameTimes() const { return frameTimes_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenEngine& tweens() { return *tweens_; }

    template <class T>
    T& GetSystem() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        systemIndex_.emplace(std::type_index(typeid(T)), systems_.size());
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    // Runs `callback`, logging (not propagating) anything it throws; false when it threw. Every
    // callback of the frame loop goes through here, so one failing behaviour cannot stop the others.
    template <class F>
    static bool Guarded(F&& callback) noexcept {
        try {
            callback();
            return true;
        } catch (const std::exception& error) {
            ReportError(error.what());
        } catch (...) {
            ReportError("unknown error");
        }
        return false;
    }
    static void ReportError(const char* message) noexcept;

    // ---- used by SceneObject and Component ----
    void OnComponentAttached(Component& component);
    void OnActiveChanged(SceneObject& object);
    void OnEnabledChanged(Component& component);

    // Between BeginBuild and EndBuild, new components are not woken; EndBuild wakes them in order.
    // Template instantiation uses this so that every field is set before any Awake runs.
    void BeginBuild();
    void EndBuild();

  private:
    void Wake(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void RunPendingStarts();
    void RunPhysicsSteps();
    template <class Callback>
    void ForEachBehaviour(bool Behaviour::*wants, Callback&& callback);
    void DestroyPending();
    void MarkDestroying(SceneObject& object);
    void FreeObject(SceneObject& object);

    std::string name_;
    Clock clock_;
    FrameTimes frameTimes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenEngine> tweens_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, std::size_t> systemIndex_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // every live-or-not behaviour, in creation order
    struct PendingStart {
        int order;
        std::uint64_t sequence;
        Ref<Component> component;
    };
    std::vector<PendingStart> pendingStarts_;
    std::vector<Ref<Component>> pendingWakes_;
    int buildDepth_ = 0;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::uint64_t sequence_ = 0;
    Scene* previous_ = nullptr;
    bool closing_ = false;
    bool startedUp_ = false;
};

// Convenience for behaviour code: act on the current scene.
SceneObject& Instantiate(const Template& source);
SceneObject& Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
void Destroy(SceneObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);

}  // namespace crusher
