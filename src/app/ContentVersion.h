#pragma once
// A fingerprint of a resources folder: every file's path and bytes. Replays and balance runs carry it,
// so a replay played against other content says so instead of drifting apart silently.

#include <filesystem>
#include <string>

namespace crusher {

// "fnv1a64:" + 16 hex digits; hidden files (editor and tool droppings) are left out. Empty when the
// folder cannot be read.
std::string ContentVersion(const std::filesystem::path& resources);

}  // namespace crusher
