#pragma once
// What happened on the field since the scene started: counted where it happens, read by the headless
// summary and by tests that check that no object is lost without a reason.

#include "core/SceneSystem.h"

namespace crusher {

class Scene;

struct FieldStatistics : SceneSystem {
    explicit FieldStatistics(Scene&) {}

    int spawned = 0;             // objects the belt made
    int launched = 0;            // throws from the pad (redirects not counted)
    int crushed = 0;             // spawned objects that reached their crusher and began to be crushed
    int piecesCrushed = 0;       // deforming pieces of broken objects handed to a crusher
    int destroyedInMerges = 0;   // of the crushed, those destroyed inside merging crushers
    int credits = 0;             // rewards credited
    long long creditsTotal = 0;  // money credited, multiplier included
    int merges = 0;
    int purchases = 0;
    double firstMergeSeconds = -1.0;  // game time of the first merge, -1 before it
    double firstXLSeconds = -1.0;     // game time an XL crusher first joined the roster

    static FieldStatistics& Of(Scene& scene);
};

}  // namespace crusher
