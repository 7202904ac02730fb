#pragma once
// The balance lab's report: one self-contained HTML page, every plot an inline SVG, readable at a glance
// by a designer; two content folders are drawn on the same plots.

#include <string>
#include <vector>

#include "app/BalanceRuns.h"

namespace crusher {

struct BalanceReportInput {
    struct Content {
        std::string folder;
        std::string version;  // ContentVersion
    };
    std::vector<BalanceRun> runs;
    std::vector<Content> contents;  // the first is A, a second one B
    double seconds = 0.0;
    int seeds = 0;
    double wallSeconds = 0.0;
    double slowestRunSeconds = 0.0;
    int workers = 0;
};

// The plots the page holds, in order (one SVG each).
std::vector<std::string> BalanceReportPlots();

std::string BalanceReportHtml(const BalanceReportInput& input);

}  // namespace crusher
