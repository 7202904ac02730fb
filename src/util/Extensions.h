#pragma once
// Extensions: static helpers that take the thing they work on first. The concepts live in their own
// classes (collections, formatting, maths, placement, layout, views, objects, throws, motion,
// projection); this one gathers them under the one name callers use, e.g. Extensions::FormatAsDotted
// or Extensions::SetX(transform, 2).

#include "util/ExtensionsCollections.h"
#include "util/ExtensionsFormatting.h"
#include "util/ExtensionsLayout.h"
#include "util/ExtensionsMaths.h"
#include "util/ExtensionsMotion.h"
#include "util/ExtensionsObjects.h"
#include "util/ExtensionsPlacement.h"
#include "util/ExtensionsProjection.h"
#include "util/ExtensionsThrows.h"
#include "util/ExtensionsViews.h"

namespace crusher {

class Extensions : public ExtensionsCollections,
                   public ExtensionsFormatting,
                   public ExtensionsMaths,
                   public ExtensionsPlacement,
                   public ExtensionsLayout,
                   public ExtensionsViews,
                   public ExtensionsObjects,
                   public ExtensionsThrows,
                   public ExtensionsMotion,
                   public ExtensionsProjection {
  public:
    Extensions() = delete;
};

}  // namespace crusher
