#pragma once
// crusher replay FILE [--record] [--window] [--json]

#include <iosfwd>

#include "app/Options.h"

namespace crusher {

// Exit status: 0 when the replay reached its recorded state (or was re-recorded), 1 for an unreadable
// replay, 2 when the scene cannot load, 3 when it was recorded with other content, 4 when it diverged.
int RunReplayCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace crusher
