/*
 * Replays a session file and turns how it went into an exit status. The content version is checked
 * first, then the session plays on a scratch profile, in a window when asked and possible,
 * otherwise headless. Both ways yield a ReplayResult, which is compared with the recorded summary
 * or, when re-recording, written back into the file. The summary goes to `out`, messages go to
 * `err`.
 */
#include "app/ReplayCommand.h"

#include <algorithm>
#include <ostream>

#include "app/ContentVersion.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayPlayback.h"
#include "app/ScratchFolder.h"
#include "app/WindowPlayer.h"
#include "core/Application.h"
#include "core/LoadError.h"
#include "io/PreferenceStore.h"
#include "io/Resources.h"

namespace crusher {

namespace {
// The members of two summaries that differ, by name.
std::string SummaryDifferences(const Json& got, const Json& recorded) {
    // Goes through the recorded members and skips the equal ones: money recorded as 355 but now
    // 340 gives "money 340, recorded 355".
    std::string text;
    for (auto it = recorded.begin(); it != recorded.end(); ++it) {
        const auto mine = got.find(it.key());
        if (mine != got.end() && *mine == it.value()) continue;
        if (!text.empty()) text += "; ";
        text += it.key() + " " + (mine == got.end() ? "missing" : mine->dump()) + ", recorded " +
                it.value().dump();
    }
    return text;
}

// Plays the replay in a window at the session's pace; leaves `played` empty (after saying why) when
// no window can be opened, so the caller plays it headless.
int PlayInWindow(const Options& options, const Replay& replay, std::optional<ReplayResult>& played,
                 std::ostream& err) {
    Options window = options;
    // The playback brings its own frames and its own autoplay player, so neither is taken from the
    // command line.
    window.frames = 0;
    window.autoplay = false;
    // Only when no width was asked for. The divisor rounds up: a 1080x2400 session gives (2400 +
    // 959) / 960 = 3, so a window of 360x800, while a height of 960 or less gives 1 and keeps its
    // size. Neither side goes below 64.
    if (window.windowWidth == 0 && replay.screenWidth > 0 && replay.screenHeight > 0) {
        // The session's shape, at most 960 units tall.
        const int divisor = std::max(1, (replay.screenHeight + 959) / 960);
        window.windowWidth = std::max(64, replay.screenWidth / divisor);
        window.windowHeight = std::max(64, replay.screenHeight / divisor);
    }
    WindowPlayer player(window);
    player.recordReplay = false;
    ReplayPlayback playback(replay);
    player.PlayBack(playback);
    std::string problem;
    // Status 0 with `played` still empty is what sends the caller on to the headless run.
    if (player.Open(problem) != WindowPlayer::OpenResult::Opened) {
        err << "crusher: cannot open a window (" << problem << "); playing the replay headless\n";
        return 0;
    }
    const int status = player.Play(err);
    if (status != 0) return status;
    played = std::move(player.playbackResult);
    return 0;
}
}  // namespace

int RunReplayCommand(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string file = options.replayFile.string();
    std::string error;
    std::optional<Replay> replay = LoadReplay(options.replayFile, error);
    if (!replay) {
        err << "crusher: cannot play the replay: " << error << '\n';
        return 1;
    }
    const std::string content = ContentVersion(Resources::Root());
    // Re-recording skips this check, since it stores the current content version in the file
    // afterwards.
    if (replay->content != content && !options.record) {
        err << "crusher: " << file << " was recorded with other content (" << replay->content << "; "
            << Resources::Root().string() << " is " << content
            << "): it would not reach the same state. Re-record it on purpose with: crusher replay --record "
            << file << '\n';
        return 3;
    }

    // A replay never touches the player's profile: it starts from its own copy of the saved values.
    ScratchFolder profile("crusher-replay");
    // The store is closed before the data path moves, and again before each return below, because
    // the scratch folder is deleted when `profile` goes out of scope.
    PreferenceStore::Close();
    Application::persistentDataPath(profile.path());
    if (options.record) {
        // Re-recording takes the checkpoints afresh, where a recording session takes them.
        replay->checkpoints.clear();
        const auto frames = static_cast<std::int64_t>(replay->frames.size());
        // 75 frames give checkpoints at 30, 60 and 75; 60 frames give 30 and 60, with no second
        // one at the end. Only the frame number is filled in: the playback takes the real values
        // there, and any divergence from these blanks is ignored when recording.
        for (std::int64_t f = Replay::kCheckpointEvery; f <= frames; f += Replay::kCheckpointEvery)
            replay->checkpoints.push_back({.frame = f});
        if (frames % Replay::kCheckpointEvery != 0 || frames == 0)
            replay->checkpoints.push_back({.frame = frames});
    }
    std::optional<ReplayResult> played;
    // A recording always runs headless, where no closed window can cut it short.
    if (options.window && !options.record) {
        const int status = PlayInWindow(options, *replay, played, err);
        if (status != 0) {
            PreferenceStore::Close();
            return status;
        }
    }
    if (!played) {
        try {
            played = PlayReplay(*replay);
        } catch (const LoadError& e) {
            err << "crusher: cannot load the scene: " << e.what() << '\n';
            PreferenceStore::Close();
            return 2;
        }
    }
    PreferenceStore::Close();
    ReplayResult& result = *played;
    // A session cut short has no final state to compare, so the summary is neither printed nor
    // checked. The status is 4 if a checkpoint had already differed, otherwise 0.
    if (result.framesPlayed < replay->frames.size()) {
        err << "crusher: the window closed after " << result.framesPlayed << " of " << replay->frames.size()
            << " frames" << (result.divergence ? "" : "; the replay agreed with its session until then")
            << '\n';
        if (result.divergence)
            err << "crusher: the replay parts from its session " << DescribeDivergence(*result.divergence)
                << '\n';
        return result.divergence ? 4 : 0;
    }

    if (options.record) {
        replay->content = content;
        // The measured checkpoints replace the blank ones. Seed, profile, frame lengths, input and
        // events stay as they were loaded.
        replay->checkpoints = result.checkpoints;
        replay->summary = result.summary;
        if (!SaveReplay(*replay, options.replayFile, error)) {
            err << "crusher: " << error << '\n';
            return 1;
        }
        err << "crusher: re-recorded " << file << ": " << replay->frames.size() << " frames, "
            << replay->checkpoints.size() << " checkpoints\n";
        return 0;
    }

    // Written before the checks below, so the summary comes out even when the status is 4.
    if (options.json) {
        out << result.summary.dump() << '\n';
    } else {
        WriteSummaryText(result.summary, out);
    }
    if (result.divergence) {
        err << "crusher: the replay parts from its session " << DescribeDivergence(*result.divergence)
            << '\n';
        return 4;
    }
    // Reached only when no checkpoint differed; it catches differences in what the summary holds
    // but a checkpoint does not.
    if (result.summary != replay->summary) {
        err << "crusher: the replay ends in another state than its session: "
            << SummaryDifferences(result.summary, replay->summary) << '\n';
        return 4;
    }
    err << "crusher: the replay reached its session's state at all " << result.checkpoints.size()
        << " checkpoints\n";
    return 0;
}

}  // namespace crusher
