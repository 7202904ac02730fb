#pragma once
// Extensions: static helpers that take the thing they work on first. The concepts live in their own
// classes (collections, formatting, maths; placement and motion join them beside the engine pieces they
// need); this one gathers them under the one name callers use, e.g. Extensions::FormatAsDotted.

#include "util/ExtensionsCollections.h"
#include "util/ExtensionsFormatting.h"
#include "util/ExtensionsMaths.h"

namespace crusher {

class Extensions : public ExtensionsCollections, public ExtensionsFormatting, public ExtensionsMaths {
  public:
    Extensions() = delete;
};

}  // namespace crusher
