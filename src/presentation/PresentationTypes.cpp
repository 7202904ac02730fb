/*
 * Enters the presentation components into the shared TypeRegistry, each under a text name and with
 * Behaviour as its base. Code that looks types up there depends on this having run: ObjectCopier,
 * for one, leaves out a component whose type the registry does not find. A new component therefore
 * needs both its include and its line here.
 */
#include "presentation/PresentationTypes.h"

#include "core/TypeRegistry.h"
#include "presentation/AbstractTranparentOnClose.h"
#include "presentation/AdjustGridLayoutCellSize.h"
#include "presentation/AnimateLineRendererPoints.h"
#include "presentation/ArtColorSupport.h"
#include "presentation/AsyncCapture.h"
#include "presentation/CSFSolver.h"
#include "presentation/CTAFadeInputCatcher.h"
#include "presentation/CircularPositioner.h"
#include "presentation/GalleryBlurView.h"
#include "presentation/GalleryDemo.h"
#include "presentation/GalleryDirector.h"
#include "presentation/GaussianBlur.h"
#include "presentation/GridMeshUpdate.h"
#include "presentation/MonoChromeManager.h"
#include "presentation/RecorderHand.h"
#include "presentation/RepetitiveCircularPositioner.h"
#include "presentation/ScrollContentStabilizer.h"
#include "presentation/SphericalMaskController.h"
#include "presentation/TrajectoryPreview.h"
#include "presentation/TransperentTrigger.h"
#include "presentation/UIJoystick.h"
#include "presentation/UIMover.h"

namespace crusher {

void RegisterPresentationTypes() {
    auto& registry = TypeRegistry::Instance();
    // The class derives from Behaviour's Singleton wrapper, yet Behaviour is the base named here,
    // as for the plain components.
    registry.Register<MonoChromeManager, Behaviour>("MonoChromeManager");
    registry.Register<ArtColorSupport, Behaviour>("ArtColorSupport");
    registry.Register<CircularPositioner, Behaviour>("CircularPositioner");
    registry.Register<RepetitiveCircularPositioner, Behaviour>("RepetitiveCircularPositioner");
    registry.Register<AdjustGridLayoutCellSize, Behaviour>("AdjustGridLayoutCellSize");
    registry.Register<ScrollContentStabilizer, Behaviour>("ScrollContentStabilizer");
    registry.Register<UIMover, Behaviour>("UIMover");
    registry.Register<CTAFadeInputCatcher, Behaviour>("CTAFadeInputCatcher");
    registry.Register<AnimateLineRendererPoints, Behaviour>("AnimateLineRendererPoints");
    registry.Register<TrajectoryPreview, Behaviour>("TrajectoryPreview");
    // The text repeats the class name letter for letter, unusual spelling included. Correcting one
    // of these strings changes the name the registry knows the type by.
    registry.Register<AbstractTranparentOnClose, Behaviour>("AbstractTranparentOnClose");
    registry.Register<TransperentTrigger, Behaviour>("TransperentTrigger");
    registry.Register<AsyncCapture, Behaviour>("AsyncCapture");
    registry.Register<RecorderHand, Behaviour>("RecorderHand");
    registry.Register<GaussianBlur, Behaviour>("GaussianBlur");
    // The mesh is not among the reflected fields, so a copy made through those fields builds its
    // own in Start.
    registry.Register<GridMeshUpdate, Behaviour>("GridMeshUpdate");
    registry.Register<SphericalMaskController, Behaviour>("SphericalMaskController");
    registry.Register<CSFSolver, Behaviour>("CSFSolver");
    registry.Register<UIJoystick, Behaviour>("UIJoystick");
    // The gallery scene's own helpers.
    // First, so the stations it hides never start before they are shown.
    registry.Register<GalleryDirector, Behaviour>("GalleryDirector").ExecutionOrder(-1000);
    // No execution order is given here, unlike for the director, whose early start is what keeps
    // hidden stations from starting.
    registry.Register<GalleryDemo, Behaviour>("GalleryDemo");
    registry.Register<GalleryBlurView, Behaviour>("GalleryBlurView");
}

}  // namespace crusher
