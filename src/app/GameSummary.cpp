/*
 * Collects the game's figures into the summary object that headless sessions report. Values come
 * from the money total, the manager singletons and the scene's FieldStatistics, apart from the
 * objects in play, which are counted afresh by walking the scene.
 */
#include "app/GameSummary.h"

#include <cmath>

#include "core/Scene.h"
#include "economy/GameManager.h"
#include "field/ConveyorBelt.h"
#include "field/CrushableObject.h"
#include "field/Crusher.h"
#include "field/CrusherManager.h"
#include "field/FieldStatistics.h"
#include "frame/Global.h"

namespace crusher {

int CrushablesInPlay(const Scene& scene) {
    int count = 0;
    for (const SceneObject* object : scene.FindGameObjectsWithTag(kCrushableTag)) {
        const auto* crushable = object->GetComponent<CrushableObject>();
        // Objects with a parent are left out, as are those already being crushed, so an object
        // stops counting here once its crushing starts.
        if (crushable && !object->transform().parent() && !crushable->isCrushing) ++count;
    }
    return count;
}

namespace {
// A moment to a tenth of a second; null for one that never came.
Json SecondsOrNever(double seconds) {
    // A negative time is the mark for an event that has not happened. Otherwise 12.34 becomes
    // 123.4, rounds to 123 and is reported as 12.3.
    if (seconds < 0.0) return nullptr;
    return std::round(seconds * 10.0) / 10.0;
}
}  // namespace

void AddGameSummary(Scene& scene, Json& summary) {
    summary["money"] = Global::money();
    // Without a manager its members are absent rather than zero, so a reader must not count on
    // them.
    if (GameManager::Instance) {
        summary["moneyPerSecond"] = GameManager::Instance->shownMoneyPerSecond;
        // Levels count from 0 inside the game and from 1 in the report.
        summary["incomeLevel"] = static_cast<int>(GameManager::Instance->incomeMultiplier.GetLevel()) + 1;
    }
    if (ConveyorBelt::Instance) {
        summary["speedLevel"] = static_cast<int>(ConveyorBelt::Instance->spawnDelay.GetLevel()) + 1;
    }
    Json roster = Json::array();
    // The roster differs: it is always written, as an empty list when there is no manager, and
    // empty references are skipped.
    if (CrusherManager::Instance) {
        for (const Ref<Crusher>& crusher : CrusherManager::Instance->crushers) {
            if (crusher) roster.push_back(EnumName(crusher->GetCrusherLevel()));
        }
    }
    summary["roster"] = roster;
    const FieldStatistics& statistics = FieldStatistics::Of(scene);
    summary["spawned"] = statistics.spawned;
    summary["launched"] = statistics.launched;
    summary["crushed"] = statistics.crushed;
    summary["piecesCrushed"] = statistics.piecesCrushed;
    summary["destroyedInMerges"] = statistics.destroyedInMerges;
    summary["inPlay"] = CrushablesInPlay(scene);
    summary["paid"] = statistics.credits;  // objects and pieces whose reward was credited
    summary["creditsTotal"] = statistics.creditsTotal;
    summary["merges"] = statistics.merges;
    summary["purchases"] = statistics.purchases;
    summary["firstMergeSeconds"] = SecondsOrNever(statistics.firstMergeSeconds);
    summary["firstXLSeconds"] = SecondsOrNever(statistics.firstXLSeconds);
}

}  // namespace crusher
