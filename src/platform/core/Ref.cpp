/*
 * Makes a type's name readable for messages by demangling it through the C++ ABI. The unique_ptr
 * frees the malloc'd result, and a failed demangle falls back to the raw name.
 */
#include "core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace crusher {

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop our namespace: "crusher::Crusher" reads as "Crusher".
    constexpr std::string_view prefix = "crusher::";
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return name;
}

}  // namespace crusher
