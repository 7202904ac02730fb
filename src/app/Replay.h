#pragma once
// A recorded session: what it started from (seed, content, screen, the saved profile), the length of
// every frame, every input event with its frame, and checkpoints of the game's state along the way, so
// a playback can tell where it first parts from the session.
//
// Stored as one JSON file. Frame lengths are written as the shortest text that reads back as the same
// float (runs of equal lengths as "length*count"), so playback feeds the scene exactly what it got.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "input/InputRecorder.h"

namespace crusher {

struct ReplayCheckpoint {
    std::int64_t frame = 0;  // frames played when it was taken
    double gameSeconds = 0.0;
    int money = 0;
    std::int64_t objects = 0;
    std::uint64_t state = 0;  // StateHash of the scene

    bool operator==(const ReplayCheckpoint&) const = default;
};

// What else the platform told the game: pauses (focus lost, minimised), low memory, a new screen size.
struct ReplaySessionEvent {
    enum class Kind { Pause, Resume, LowMemory, Screen };
    std::int64_t frame = 0;  // delivered before this frame
    Kind kind = Kind::Pause;
    int width = 0;  // Screen
    int height = 0;

    bool operator==(const ReplaySessionEvent&) const = default;
};

struct Replay {
    static constexpr int kCheckpointEvery = 30;  // frames

    std::uint32_t seed = 1;
    std::string scene = "Main";
    std::string content;  // ContentVersion of the resources it was played with
    bool autoplay = false;
    int screenWidth = 0;
    int screenHeight = 0;
    Json profile = Json::array();  // the saved values at the start, as ProfileSnapshot writes them
    std::vector<float> frames;     // elapsed seconds fed to each frame
    std::vector<RecordedInput> input;
    std::vector<ReplaySessionEvent> events;
    std::vector<ReplayCheckpoint> checkpoints;
    Json summary = Json::object();  // the headless summary at the end
};

Json ReplayToJson(const Replay& replay);
// Throws std::runtime_error naming the member and the problem.
Replay ReplayFromJson(const Json& json);

// Errors name the file and the problem.
std::optional<Replay> LoadReplay(const std::filesystem::path& file, std::string& error);
bool SaveReplay(const Replay& replay, const std::filesystem::path& file, std::string& error);

// Every saved value of the open preference store, and the reverse into a fresh one.
Json ProfileSnapshot();
void RestoreProfile(const Json& snapshot);

}  // namespace crusher
