/*
 * Steps an int property's level up within its table, then lets the base class store the result.
 */
#include "economy/UpgradableInt.h"

namespace crusher {

void UpgradableInt::Upgrade() {
    RaiseLevel<UpgradableIntData>();
    UpgradableProperty::Upgrade();
}

void UpgradableInt::Reflect(FieldBuilder<UpgradableInt>& record) {
    record.Field("level", &UpgradableInt::level)
        .Field("propertyDataFileName", &UpgradableInt::propertyDataFileName);
}

}  // namespace crusher
