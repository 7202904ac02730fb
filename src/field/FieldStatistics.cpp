/*
 * Fetches the counters as a system of the given scene.
 */
#include "field/FieldStatistics.h"

#include "core/Scene.h"

namespace crusher {

FieldStatistics& FieldStatistics::Of(Scene& scene) {
    return scene.GetSystem<FieldStatistics>();
}

}  // namespace crusher
