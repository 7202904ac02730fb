/*
 * Schedules SolveCSF with no added delay each time the behaviour is enabled, and that call forces
 * the fitter's layout to be rebuilt.
 */
#include "presentation/CSFSolver.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "ui/ContentSizeFitter.h"
#include "ui/UIEventSystem.h"
#include "ui/UIRect.h"

namespace crusher {

void CSFSolver::OnEnable() {
    // The string is the name under which Reflect registers the method, so both must change
    // together.
    Invoke("SolveCSF", 0.0f);
}

void CSFSolver::SolveCSF() {
    ContentSizeFitter& fitter = *csf;
    fitter.enabled(false);
    fitter.enabled(true);
    if (auto* rect = fitter.GetComponent<UIRect>()) UIEventSystem::ForceRebuildLayoutImmediate(*rect);
    fitter.SetLayoutVertical();
}

void CSFSolver::Reflect(TypeBuilder<CSFSolver>& type) {
    type.Field("csf", &CSFSolver::csf).Method("SolveCSF", &CSFSolver::SolveCSF);
}

}  // namespace crusher
