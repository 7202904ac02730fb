/*
 * Registers the held scene name as a field under its own name.
 */
#include "presentation/SceneReference.h"

#include "core/TypeRegistry.h"

namespace crusher {

void SceneReference::Reflect(FieldBuilder<SceneReference>& fields) {
    fields.Field("m_SceneName", &SceneReference::m_SceneName);
}

}  // namespace crusher
