#pragma once
// `crusher prefs [--reset] [--profile DIR]`: lists every saved value of the profile, decrypted, and the
// plain crusher roster record; --reset deletes them all.

#include <string>
#include <string_view>
#include <vector>

namespace crusher {

// `args` are the words after "prefs". Returns the exit status: 0 done, 2 bad usage or unreadable profile.
int RunPrefsCommand(const std::vector<std::string>& args);

// A saved text as the listing shows it: printable ASCII and valid UTF-8 text as they are, "\\" doubled,
// every other byte as \xNN.
std::string Printable(std::string_view text);

}  // namespace crusher
