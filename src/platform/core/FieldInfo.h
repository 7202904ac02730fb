#pragma once
// One reflected field or method of a registered type.

#include <any>
#include <functional>
#include <string>

#include "core/Json.h"
#include "core/LoadContext.h"

namespace crusher {

class Component;

struct FieldInfo {
    std::string name;
    // Reads the field's JSON once, when a file is parsed, into a prepared value; throws LoadError.
    std::function<std::any(const Json&, LoadContext&)> parse;
    // Writes a prepared value into an owner (the object that declares the field).
    std::function<void(void* owner, const std::any&, const BuildContext&)> apply;
    std::function<void(void* destination, const void* source)> copy;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> invoke;
};

}  // namespace crusher
