/*
 * Registers the press, release and click events by name, so that scene files can bind methods to
 * them.
 */
#include "ui/PointerEventTrigger.h"

#include "core/TypeRegistry.h"

namespace crusher {

void PointerEventTrigger::Reflect(TypeBuilder<PointerEventTrigger>& type) {
    type.Field("onPointerDown", &PointerEventTrigger::onPointerDown)
        .Field("onPointerUp", &PointerEventTrigger::onPointerUp)
        .Field("onClick", &PointerEventTrigger::onClick);
}

}  // namespace crusher
