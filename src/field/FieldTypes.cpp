#include "field/FieldTypes.h"

#include "core/Layers.h"
#include "core/TypeRegistry.h"
#include "field/CameraManager.h"
#include "field/ConveyorBelt.h"
#include "field/CrushDetector.h"
#include "field/CrushableObject.h"
#include "field/Crusher.h"
#include "field/CrusherManager.h"
#include "field/DeformCrusableObject.h"
#include "field/FracturedCrushableObject.h"
#include "field/Gear.h"
#include "field/GearTooth.h"
#include "field/LaunchPad.h"

namespace crusher {

void RegisterFieldTypes() {
    // The parts of crusher machines, and the pieces of broken objects: the scene keeps them from
    // colliding with each other.
    Layers::Define(8, "Crusher");
    Layers::Define(9, "Debris");
    auto& registry = TypeRegistry::Instance();
    registry.Register<Crusher, Behaviour>("Crusher");
    // The roster is rebuilt before the belt's start reads it.
    registry.Register<CrusherManager, Behaviour>("CrusherManager");
    registry.Register<CrushableObject, Behaviour>("CrushableObject");
    registry.Register<DeformCrusableObject, CrushableObject>("DeformCrusableObject");
    registry.Register<FracturedCrushableObject, CrushableObject>("FracturedCrushableObject");
    registry.Register<CrushDetector, Behaviour>("CrushDetector");
    registry.Register<ConveyorBelt, Behaviour>("ConveyorBelt");
    registry.Register<LaunchPad, Behaviour>("LaunchPad");
    registry.Register<CameraManager, Behaviour>("CameraManager");
    registry.Register<Gear, Behaviour>("Gear");
    registry.Register<GearTooth, Behaviour>("GearTooth");
}

}  // namespace crusher
