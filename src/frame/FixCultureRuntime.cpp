#include "frame/FixCultureRuntime.h"

#include <clocale>
#include <iostream>
#include <locale>

namespace crusher {

void FixCultureRuntime::FixCulture() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    // The standard streams took the global locale when they were made; give them the classic one too.
    for (std::ios_base* stream :
         {static_cast<std::ios_base*>(&std::cout), static_cast<std::ios_base*>(&std::cerr),
          static_cast<std::ios_base*>(&std::clog)}) {
        stream->imbue(std::locale::classic());
    }
}

}  // namespace crusher
