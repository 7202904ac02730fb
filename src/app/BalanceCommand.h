#pragma once
// crusher balance [--seeds N] [--seconds S] [--resources DIR] [--against DIR] [--out DIR] [--jobs N]

#include <iosfwd>

#include "app/Options.h"

namespace crusher {

// Writes report.html, runs.csv and timeline.csv into options.out. Exit status 0, or 1 when a run failed
// or the files cannot be written.
int RunBalanceCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace crusher
