#include "app/CommandLine.h"

#include <iostream>

namespace crusher {

int RunCommandLine(int, char**) {
    std::cout << "crusher " << CRUSHER_VERSION << "\n";
    return 0;
}

}  // namespace crusher
