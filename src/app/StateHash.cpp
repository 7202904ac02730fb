/*
 * Feeds the clock, the money and then each object into one running 64-bit hash, as raw bytes in a
 * fixed order. The result therefore depends on the order of the scene's objects as well as on
 * their values.
 */
#include "app/StateHash.h"

#include <cstring>

#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "frame/Global.h"

namespace crusher {

namespace {
struct Fnv {
    std::uint64_t hash = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& value) {
        // Hashes the value's memory as it lies, so pass only types without padding or pointers;
        // either could differ between equal states.
        Bytes(&value, sizeof value);
    }
};
}  // namespace

std::uint64_t StateHash(const Scene& scene) {
    Fnv fnv;
    fnv.Value(scene.clock().frameCount);
    fnv.Value(scene.clock().time);
    fnv.Value(scene.clock().timeScale);
    fnv.Value(Global::money());
    for (const auto& object : scene.objects()) {
        fnv.Bytes(object->name().data(), object->name().size());
        const bool active = object->activeInHierarchy();
        fnv.Value(active);
        const Transform& transform = object->transform();
        const Vector3 position = transform.localPosition();
        const Quaternion rotation = transform.localRotation();
        // Copying the components into a plain float array keeps the layout of the vector types out
        // of the hash. The comparison is by bits, so 0.0 and -0.0 count as different.
        const float values[] = {position.x, position.y, position.z, rotation.x,
                                rotation.y, rotation.z, rotation.w};
        fnv.Bytes(values, sizeof values);
    }
    return fnv.hash;
}

}  // namespace crusher
