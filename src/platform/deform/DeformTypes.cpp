/*
 * Registers the deformation components under the names used in files. Deformer comes before the
 * two types derived from it, because Add throws when a base is missing.
 */
#include "core/PlatformTypes.h"
#include "core/TypeRegistry.h"
#include "deform/AttractorDeformer.h"
#include "deform/MeshDeformation.h"
#include "deform/TaperDeformer.h"

namespace crusher {

void RegisterDeformTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<Deformer, Component>("Deformer");
    registry.Register<TaperDeformer, Deformer>("TaperDeformer");
    registry.Register<AttractorDeformer, Deformer>("AttractorDeformer");
    registry.Register<MeshDeformation, Component>("MeshDeformation");
}

}  // namespace crusher
