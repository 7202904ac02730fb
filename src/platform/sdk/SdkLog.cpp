/*
 * Joins the two names into one info line, such as "#SDK Facebook: Init".
 */
#include "sdk/SdkLog.h"

#include "io/Log.h"

namespace crusher {

void SdkLog::Call(std::string_view sdk, std::string_view call) {
    std::string line = "#SDK ";
    line.append(sdk).append(": ").append(call);
    Log::Info(line);
}

}  // namespace crusher
