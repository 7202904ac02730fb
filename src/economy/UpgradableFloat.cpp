/*
 * Raises a float property's level within its table first, so that the base class then stores the
 * new level.
 */
#include "economy/UpgradableFloat.h"

namespace crusher {

void UpgradableFloat::Upgrade() {
    RaiseLevel<UpgradableFloatData>();
    UpgradableProperty::Upgrade();
}

void UpgradableFloat::Reflect(FieldBuilder<UpgradableFloat>& record) {
    record.Field("level", &UpgradableFloat::level)
        .Field("propertyDataFileName", &UpgradableFloat::propertyDataFileName);
}

}  // namespace crusher
