#pragma once
// The outside SDKs (ads, analytics, social, push) are not linked into this build. Their stand-ins log
// each call a real integration would make, in one line: "#SDK <name>: <call>".

#include <string>
#include <string_view>

namespace crusher {

class SdkLog {
  public:
    static void Call(std::string_view sdk, std::string_view call);
};

}  // namespace crusher
