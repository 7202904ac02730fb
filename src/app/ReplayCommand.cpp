#include "app/ReplayCommand.h"

#include <ostream>

#include "app/ContentVersion.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayPlayer.h"
#include "app/ScratchFolder.h"
#include "core/Application.h"
#include "core/LoadError.h"
#include "io/PreferenceStore.h"
#include "io/Resources.h"

namespace crusher {

namespace {
// The members of two summaries that differ, by name.
std::string SummaryDifferences(const Json& got, const Json& recorded) {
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
    if (replay->content != content && !options.record) {
        err << "crusher: " << file << " was recorded with other content (" << replay->content << "; "
            << Resources::Root().string() << " is " << content
            << "): it would not reach the same state. Re-record it on purpose with: crusher replay --record "
            << file << '\n';
        return 3;
    }
    if (options.window) {
        err << "crusher: this build has no window player yet; playing the replay headless\n";
    }

    // A replay never touches the player's profile: it starts from its own copy of the saved values.
    ScratchFolder profile("crusher-replay");
    PreferenceStore::Close();
    Application::persistentDataPath(profile.path());
    if (options.record) {
        // Re-recording takes the checkpoints afresh, where a recording session takes them.
        replay->checkpoints.clear();
        const auto frames = static_cast<std::int64_t>(replay->frames.size());
        for (std::int64_t f = Replay::kCheckpointEvery; f <= frames; f += Replay::kCheckpointEvery)
            replay->checkpoints.push_back({.frame = f});
        if (frames % Replay::kCheckpointEvery != 0 || frames == 0)
            replay->checkpoints.push_back({.frame = frames});
    }
    ReplayResult result;
    try {
        result = PlayReplay(*replay);
    } catch (const LoadError& e) {
        err << "crusher: cannot load the scene: " << e.what() << '\n';
        PreferenceStore::Close();
        return 2;
    }
    PreferenceStore::Close();

    if (options.record) {
        replay->content = content;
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
