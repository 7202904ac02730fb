/*
 * Keeps four lists of weak-style handles, one per drawable kind, in the order components were
 * added. Adding skips a component that is already listed, and removing also sweeps out handles
 * whose component is gone. A renderer arrives through its base class and is sorted by its run-time
 * type.
 */
#include "render/RenderRegistry.h"

#include <algorithm>

#include "render/Light.h"
#include "render/LineRenderer.h"
#include "render/MeshRenderer.h"
#include "render/ParticleEffect.h"

namespace crusher {

namespace {
// Linear search, then append, so adding a component twice neither duplicates it nor moves it from
// its first position.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    const Ref<T> ref(item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

// Dead entries go too: a destroyed component reads as an empty handle.
template <class T>
void RemoveWithDead(std::vector<Ref<T>>& list, const void* item) {
    std::erase_if(list, [&](const Ref<T>& ref) {
        const T* alive = ref.get();
        return !alive || alive == item;
    });
}
}  // namespace

// A renderer that is neither a mesh nor a line renderer ends up in no list.
void RenderRegistry::Add(Renderer& renderer) {
    if (auto* mesh = dynamic_cast<MeshRenderer*>(&renderer)) AddOnce(meshes_, *mesh);
    if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) AddOnce(lines_, *line);
}

void RenderRegistry::Remove(const Renderer& renderer) {
    RemoveWithDead(meshes_, &renderer);
    RemoveWithDead(lines_, &renderer);
}

void RenderRegistry::Add(ParticleEffect& effect) {
    AddOnce(effects_, effect);
}

void RenderRegistry::Remove(const ParticleEffect& effect) {
    RemoveWithDead(effects_, &effect);
}

void RenderRegistry::Add(Light& light) {
    AddOnce(lights_, light);
}

void RenderRegistry::Remove(const Light& light) {
    RemoveWithDead(lights_, &light);
}

}  // namespace crusher
