/*
 * Owns a scene's objects and drives their components through their lifecycle and the frame loop.
 * Attaching a component wakes it at once or, during a build, when the outermost EndBuild runs;
 * waking calls Awake, then OnEnable, and queues Start for the next RunPendingStarts. Tick runs
 * starts, physics steps, updates, routines, tweens and rendering in a fixed order. Destroy marks
 * its target and queues a handle, and DestroyPending frees it at the end of Tick, so an object
 * destroyed mid-frame stays in memory until then.
 */
#include "core/Scene.h"

#include <algorithm>
#include <chrono>

#include "core/Template.h"
#include "core/TypeRegistry.h"
#include "io/Log.h"
#include "render/RenderBackend.h"
#include "tween/TweenEngine.h"

namespace crusher {

namespace {
// Returns a reference to the pointer itself, so the constructor and destructor can assign the
// current scene through it.
Scene*& CurrentSlot() {
    static Scene* current = nullptr;
    return current;
}
}  // namespace

// An exception leaving a noexcept function ends the process, so a throw from the logger has to be
// swallowed here.
void Scene::ReportError(const char* message) noexcept {
    try {
        Log::Error(message);
    } catch (...) {
        // Logging itself failed (out of memory): nothing more can be done.
    }
}

// The new scene becomes current and remembers the one it replaced. If B is created while A is
// current, destroying B makes A current again.
Scene::Scene(std::string name)
    : name_(std::move(name)),
      routines_(std::make_unique<RoutineScheduler>(clock_)),
      tweens_(std::make_unique<TweenEngine>(*this)),
      previous_(CurrentSlot()) {
    CurrentSlot() = this;
}

// The order matters: systems are told first, while objects, routines and tweens still exist, and
// systems_ is freed after the objects, so component destructors run while the systems are still
// there.
Scene::~Scene() {
    closing_ = true;
    for (auto& system : systems_) Guarded([&] { system->OnSceneClosing(); });
    // Routines and tweens go first: their frames and callbacks may hold handles, never raw objects.
    for (Behaviour* behaviour : behaviours_) behaviour->routines_.clear();
    routines_.reset();
    // Clear empties the engine but keeps it allocated until objects_ is gone, so tweens_ is not
    // null during the callbacks and destructors below.
    tweens_->Clear();
    // Components see OnDisable and OnDestroy as when a scene is unloaded, parents before children.
    for (const auto& object : objects_) {
        for (const auto& c : object->components()) Deactivate(*c);
    }
    // A separate pass, so that each live component in the scene has had OnDisable before the first
    // OnDestroy runs. Components that never woke get no OnDestroy.
    for (const auto& object : objects_) {
        for (const auto& c : object->components()) {
            if (c->awake_) Guarded([&] { c->OnDestroy(); });
        }
    }
    behaviours_.clear();
    // Detach every hierarchy before freeing, so no transform outlives the parent it points at.
    for (const auto& object : objects_) object->transform().parent_ = nullptr;
    for (const auto& object : objects_) object->transform().children_.clear();
    objects_.clear();
    tweens_.reset();
    systems_.clear();
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

// Throws when there is no scene; CurrentOrNull is the variant for callers that can go on without
// one.
Scene& Scene::Current() {
    Scene* scene = CurrentSlot();
    if (!scene) throw MissingReference("MissingReference: there is no active scene");
    return *scene;
}

Scene* Scene::CurrentOrNull() {
    return CurrentSlot();
}

// ---------------------------------------------------------------- objects

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    ref.sequence_ = sequence_++;
    objects_.push_back(std::move(object));
    // Parenting comes before RefreshActive, which is given the parent's active state. A root
    // object is treated as if it had an active parent.
    if (parent) ref.transform().SetParent(parent, false);
    ref.RefreshActive(parent ? parent->sceneObject().activeInHierarchy() : true);
    return ref;
}

// Behaviours join the update lists straight away, whether or not they can wake yet. A component on
// an inactive object is not woken here; OnActiveChanged does that when the object is switched on.
void Scene::OnComponentAttached(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviours_.push_back(behaviour);
        component.sceneObject().behaviours_.push_back(behaviour);
    }
    if (buildDepth_ > 0) {
        pendingWakes_.emplace_back(component);
        return;
    }
    if (component.sceneObject().activeInHierarchy()) Wake(component);
}

// Builds nest, as when a template is instantiated inside another build. Each BeginBuild needs its
// own EndBuild, or queued components stay asleep.
void Scene::BeginBuild() {
    ++buildDepth_;
}

// Wakes the queued components once the outermost build ends, so their Awake sees the finished
// hierarchy. With two nested builds the inner call takes the depth from 2 to 1 and returns.
void Scene::EndBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Component>> wakes;
    // An Awake below may start another build and queue more wakes, so the loop walks a private
    // copy. Handles are used because an earlier Awake can also lead to a queued component's
    // removal.
    wakes.swap(pendingWakes_);
    for (const auto& ref : wakes) {
        Component* component = ref.get();
        if (component && component->sceneObject().activeInHierarchy()) Wake(*component);
    }
}

// Calls Awake at most once per component. The enabled flag is checked after it, so a disabled
// component on an active object gets Awake but not OnEnable.
void Scene::Wake(Component& component) {
    if (component.awake_ || component.destroying_) return;
    if (buildDepth_ > 0) {
        pendingWakes_.emplace_back(component);
        return;
    }
    // Set before the callback, so that switching the object off and on inside Awake cannot run
    // Awake a second time.
    component.awake_ = true;
    const Ref<Component> ref(component);
    Guarded([&] { component.Awake(); });
    // Awake may have switched the object off or destroyed it.
    if (ref && component.enabled_ && component.sceneObject().activeInHierarchy()) Activate(component);
}

// The live_ flag pairs each OnEnable with one OnDisable and makes repeated calls harmless. Start
// is not called here but queued for RunPendingStarts.
void Scene::Activate(Component& component) {
    if (component.live_ || component.destroying_ || !component.awake_) return;
    component.live_ = true;
    Guarded([&] { component.OnEnable(); });
    // startQueued_ keeps a component that is enabled, disabled and enabled again before its first
    // frame from being queued twice.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back({TypeRegistry::Instance().ExecutionOrderOf(typeid(component)), sequence_++,
                                  Ref<Component>(component)});
    }
}

// Does nothing unless the component is live, so callers need not check first. Clearing live_
// before OnDisable stops a nested call from repeating the callback.
void Scene::Deactivate(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    Guarded([&] { component.OnDisable(); });
}

// On an inactive object, enabling has no immediate effect; OnActiveChanged picks the component up
// later. A component attached during a build may not be awake yet, hence the choice between Wake
// and Activate.
void Scene::OnEnabledChanged(Component& component) {
    if (component.enabled_) {
        if (component.sceneObject().activeInHierarchy()) {
            if (!component.awake_) {
                Wake(component);
            } else {
                Activate(component);
            }
        }
    } else {
        Deactivate(component);
    }
}

void Scene::OnActiveChanged(SceneObject& object) {
    if (object.activeInHierarchy()) {
        // Callbacks may attach components and so reallocate the list. Indexing and rereading the
        // size each time copes with that, and visits the additions too.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (!c.awake_) {
                Wake(c);
            } else if (c.enabled_) {
                Activate(c);
            }
        }
    } else {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            Deactivate(c);
            // Switching the object off stops its routines. Merely disabling a component goes
            // through OnEnabledChanged, which leaves them running.
            if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) behaviour->StopAllRoutines();
        }
    }
}

SceneObject& Scene::Instantiate(const Template& source) {
    return source.Instantiate(*this, nullptr, nullptr, nullptr);
}

SceneObject& Scene::Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return source.Instantiate(*this, &position, &rotation, parent);
}

void Scene::Load(const Template& source) {
    source.InstantiateAll(*this);
}

// With a delay, a handle is scheduled, and nothing happens if the object is gone when the time
// comes. Otherwise the object is marked now and freed by DestroyPending.
void Scene::Destroy(SceneObject& object, float delay) {
    if (delay > 0.0f) {
        routines_->Schedule(object.handle(), delay, [ref = Ref<SceneObject>(object), this] {
            if (ref) Destroy(*ref);
        });
        return;
    }
    if (object.destroying_) return;
    // Marks the whole subtree, so a later Destroy on any object below returns early instead of
    // queuing it again.
    MarkDestroying(object);
    object.RefreshActive(
        object.transform().parent() ? object.transform().parent()->sceneObject().activeInHierarchy() : true);
    destroyObjects_.emplace_back(object);
}

void Scene::MarkDestroying(SceneObject& object) {
    object.destroying_ = true;
    for (Transform* child : object.transform().children()) MarkDestroying(child->sceneObject());
}

// OnDisable runs during this call, while OnDestroy and the freeing wait for DestroyPending. Once
// destroying_ is set, Wake and Activate refuse the component.
void Scene::Destroy(Component& component, float delay) {
    if (dynamic_cast<Transform*>(&component)) {
        throw std::invalid_argument("A Transform cannot be destroyed on its own; destroy its scene object");
    }
    if (delay > 0.0f) {
        routines_->Schedule(component.handle(), delay, [ref = Ref<Component>(component), this] {
            if (ref) Destroy(*ref);
        });
        return;
    }
    if (component.destroying_) return;
    Deactivate(component);
    component.destroying_ = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) behaviour->StopAllRoutines();
    destroyComponents_.emplace_back(component);
}

// Single components go before whole objects in each round, and both queues are swapped out first
// because OnDestroy may add to them.
void Scene::DestroyPending() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (const auto& ref : components) {
            Component* component = ref.get();
            if (!component) continue;
            // A component that never woke gets no OnDestroy. destroyedCalled_ is shared with
            // FreeObject, so neither path repeats the callback.
            if (component->awake_ && !component->destroyedCalled_) {
                component->destroyedCalled_ = true;
                Guarded([&] { component->OnDestroy(); });
            }
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
                routines_->CancelScheduled(behaviour->handle());
                // Both lists hold raw pointers, so the behaviour must leave them before the erase
                // below frees it.
                std::erase(behaviours_, behaviour);
                std::erase(behaviour->sceneObject().behaviours_, behaviour);
            }
            auto& owned = component->sceneObject().components_;
            std::erase_if(owned, [&](const auto& c) { return c.get() == component; });
        }

        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyObjects_);
        bool freedAny = false;
        for (const auto& ref : objects) {
            SceneObject* object = ref.get();
            if (!object) continue;
            FreeObject(*object);
            freedAny = true;
        }
        if (freedAny) {
            // Must come before objects_ is purged: the test reads each behaviour's scene object,
            // which the next erase frees.
            std::erase_if(behaviours_, [](Behaviour* b) { return b->sceneObject().freed_; });
            // Freeing runs the components' destructors (colliders leave the physics world there).
            std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->freed_; });
        }
    }
}

// Calls OnDestroy through the subtree and sets freed_, but releases no memory itself;
// DestroyPending erases the marked objects afterwards.
void Scene::FreeObject(SceneObject& object) {
    // Children first, so every component sees its parents alive in OnDestroy.
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* current = stack.back();
        stack.pop_back();
        subtree.push_back(current);
        for (Transform* child : current->transform().children()) stack.push_back(&child->sceneObject());
    }
    // The stack walk lists parents before their descendants, so going backwards reverses that. For
    // A holding B holding C the list is A, B, C and the callbacks run C, B, A.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        for (const auto& c : (*it)->components()) {
            if (c->awake_ && !c->destroyedCalled_) {
                c->destroyedCalled_ = true;
                Guarded([&] { c->OnDestroy(); });
            }
        }
        (*it)->freed_ = true;
    }
    // Detaches the subtree's root, so a surviving parent is not left with a child that is about to
    // be freed.
    object.transform().SetParent(nullptr, true);
}

// Scans in creation order and returns the first active match, or null. Inactive objects are passed
// over, as in the two lookups below.
SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->CompareTag(tag)) return object.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->CompareTag(tag)) out.push_back(object.get());
    }
    return out;
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->name() == name) return object.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- frame loop

template <class Callback>
void Scene::ForEachBehaviour(bool Behaviour::*wants, Callback&& callback) {
    // Behaviours added during the pass wait for the next one; none are removed before the frame ends.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index each time, because a callback that adds a behaviour can reallocate the
        // list.
        Behaviour* behaviour = behaviours_[i];
        // A behaviour created in this frame's Update has not had Start, so it is skipped until a
        // later RunPendingStarts has called it.
        if (!behaviour->live_ || !behaviour->started_ || !(behaviour->*wants)) continue;
        Guarded([&] { callback(*behaviour); });
    }
}

// Repeats until the queue is empty, since a Start may create components that queue their own. Each
// batch is sorted by execution order, then by the order of queuing, but a component queued during
// a batch runs in the next one even if its order is lower.
void Scene::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<PendingStart> starts;
        starts.swap(pendingStarts_);
        std::stable_sort(starts.begin(), starts.end(), [](const PendingStart& a, const PendingStart& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        for (const auto& pending : starts) {
            Component* component = pending.component.get();
            if (!component) continue;
            // Cleared before the checks, so that a component skipped for being off can be queued
            // again by Activate.
            component->startQueued_ = false;
            // A component switched off before its first frame starts when it is next enabled.
            if (!component->live_ || component->started_) continue;
            // Set before the call, so a Start that fails is not tried again.
            component->started_ = true;
            Guarded([&] { component->Start(); });
        }
    }
}

// Turns frame time into whole steps and carries the remainder over. With a step of 0.02, a frame
// of 0.05 runs two steps and leaves 0.01 for the next frame.
void Scene::RunPhysicsSteps() {
    clock_.fixedAccumulator += clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding has left the accumulator just short of it.
    while (clock_.fixedAccumulator + 1e-9 >= step) {
        if (steps == clock_.maxPhysicsStepsPerFrame) {
            // Too far behind: drop the backlog rather than spending ever longer frames catching up.
            clock_.fixedAccumulator = 0.0;
            break;
        }
        clock_.fixedAccumulator -= step;
        clock_.fixedTime += step;
        clock_.inFixedTimeStep = true;
        ForEachBehaviour(&Behaviour::wantsFixedUpdate_, [](Behaviour& b) { b.FixedUpdate(); });
        // Physics tweens get the fixed step as both their scaled and unscaled time. The systems
        // step after FixedUpdate and these tweens, so they see what both have changed.
        tweens_->Advance(TweenUpdate::Physics, clock_.fixedDeltaTime, clock_.fixedDeltaTime);
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            Guarded([&] { systems_[i]->OnPhysicsStep(clock_.fixedDeltaTime); });
        }
        clock_.inFixedTimeStep = false;
        ++steps;
    }
}

// Runs one frame. A negative duration counts as zero, so time does not run backwards.
void Scene::Tick(float unscaledSeconds) {
    if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = unscaledSeconds;
    clock_.unscaledTime += unscaledSeconds;
    // The cap comes before the scale: 0.5 s with a cap of 0.1 and a scale of 2 gives 0.2. The
    // unscaled values above keep the full 0.5.
    clock_.deltaTime = std::min(unscaledSeconds, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    // The first frame starts the loaded scene before any input is dispatched.
    if (!startedUp_) {
        RunPendingStarts();
        startedUp_ = true;
    }
    using Stopwatch = std::chrono::steady_clock;
    auto since = [](Stopwatch::time_point from, Stopwatch::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    // Timing begins after the first-frame starts, so the frame total leaves them out.
    const auto started = Stopwatch::now();
    for (std::size_t i = 0; i < systems_.size(); ++i) Guarded([&] { systems_[i]->OnFrameStart(); });
    // Runs after OnFrameStart, so components enabled there get Start before this frame's physics
    // and updates. Those enabled later in the frame wait for the next one.
    RunPendingStarts();
    const auto physicsStarted = Stopwatch::now();
    RunPhysicsSteps();
    const auto physicsEnded = Stopwatch::now();
    ForEachBehaviour(&Behaviour::wantsUpdate_, [](Behaviour& b) { b.Update(); });
    routines_->RunRoutinePhase();
    tweens_->Advance(TweenUpdate::Frame, clock_.deltaTime, clock_.unscaledDeltaTime);
    ForEachBehaviour(&Behaviour::wantsLateUpdate_, [](Behaviour& b) { b.LateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) Guarded([&] { systems_[i]->OnLateUpdate(); });
    const auto renderStarted = Stopwatch::now();
    for (std::size_t i = 0; i < systems_.size(); ++i) Guarded([&] { systems_[i]->OnRender(); });
    Guarded([&] { RenderBackend::Current().Render(*this); });
    const auto renderEnded = Stopwatch::now();
    routines_->RunEndOfFramePhase();
    // Comes last, after rendering and the end-of-frame routines, so that nothing queued for
    // destruction is freed while an earlier phase may still be using it.
    DestroyPending();
    // Milliseconds for physics, rendering and the whole frame, the last including DestroyPending.
    frameTimes_ = {since(physicsStarted, physicsEnded), since(renderStarted, renderEnded),
                   since(started, Stopwatch::now())};
}

// Asks for live_ but not started_, so an enabled behaviour still waiting for Start is told too.
// Behaviours added by a callback are not, as the count is taken beforehand.
void Scene::SendApplicationPause(bool paused) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->live_) Guarded([&] { b->OnApplicationPause(paused); });
    }
}

// Follows the same rules as SendApplicationPause.
void Scene::SendLowMemory() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->live_) Guarded([&] { b->OnLowMemory(); });
    }
}

// ---------------------------------------------------------------- free functions

SceneObject& Instantiate(const Template& source) {
    return Scene::Current().Instantiate(source);
}
SceneObject& Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return Scene::Current().Instantiate(source, position, rotation, parent);
}
// Goes through the object's own scene, not the current one, so it also works while another scene
// is current.
void Destroy(SceneObject& object, float delay) {
    object.scene().Destroy(object, delay);
}
void Destroy(Component& component, float delay) {
    component.scene().Destroy(component, delay);
}

}  // namespace crusher
