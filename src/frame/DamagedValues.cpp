/*
 * Saves a copy of an unreadable text and reports it once. Keep first records the profile folder,
 * key and text in a set held for the whole run, and returns at once on a repeat; otherwise it
 * writes the copy and logs whether that worked. A write that reports failure does not stop the
 * caller, it only changes the log line.
 */
#include "frame/DamagedValues.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <tuple>

#include "core/Application.h"
#include "device/WallClock.h"
#include "frame/UtilScript.h"

namespace crusher {

namespace {
// Profile folder, key and stored text of every value kept in this run.
using KeptValue = std::tuple<std::string, std::string, std::string>;
std::set<KeptValue>& Kept() {
    static std::set<KeptValue> kept;
    return kept;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::UtcNow());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Keys are ours, but a file name must never become a path.
std::string FileSafe(std::string_view key) {
    std::string name;
    for (const char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Each byte outside ASCII letters and digits becomes one underscore, so "a/b.c" gives
        // "a_b_c"; different keys can therefore share a file name, which the numbering in Write
        // sorts out.
        name += plain ? c : '_';
    }
    return name.empty() ? std::string("value") : name;
}

// A free name for this key and moment; false when the folder cannot be made or written.
bool Write(const std::filesystem::path& folder, std::string_view key, std::string_view stored,
           std::filesystem::path& written) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    const std::string stem = FileSafe(key) + "-" + UtcStamp();
    written = folder / (stem + ".txt");
    // Two copies made in the same second would get the same name, so the later ones end in -2, -3
    // and so on instead of overwriting the first.
    for (int n = 2; std::filesystem::exists(written, error); ++n) {
        written = folder / (stem + "-" + std::to_string(n) + ".txt");
    }
    std::ofstream out(written, std::ios::binary);
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
    out.close();
    // Tested after close, because a full disk may show only when the buffered bytes are flushed.
    return static_cast<bool>(out);
}
}  // namespace

std::filesystem::path DamagedValues::Folder() {
    return Application::persistentDataPath() / kFolder;
}

void DamagedValues::Keep(std::string_view key, std::string_view stored, std::string_view problem) {
    // Recorded before the write, so a text whose copy failed is not tried again in this run.
    if (!Kept().emplace(Folder().string(), std::string(key), std::string(stored)).second) return;
    std::filesystem::path written;
    const std::string where = Write(Folder(), key, stored, written)
                                  ? "its stored text is kept in " + written.string()
                                  : "its stored text could not be kept in " + Folder().string();
    UtilScript::LogError(logTag, "the saved value \"" + std::string(key) + "\" is damaged (" +
                                     std::string(problem) + "); " + where + "; playing on from the default");
}

void DamagedValues::ResetForTests() {
    Kept().clear();
}

}  // namespace crusher
