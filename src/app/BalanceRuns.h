#pragma once
// What the balance lab collects: one run per content folder and seed (its summary and its samples every
// ten game seconds), spread figures across seeds, and the two CSV files.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"

namespace crusher {

struct BalanceRun {
    std::string content;  // the resources folder, as named on the command line
    std::uint32_t seed = 0;
    Json summary = Json::object();  // exactly what --headless --json printed
    std::vector<Json> timeline;     // the summary every ten game seconds
    double wallSeconds = 0.0;
};

// The p-th percentile (0..100) of `values`, interpolated between ranks; nullopt when empty.
std::optional<double> Percentile(std::vector<double> values, double p);

// A summary value as one CSV cell: numbers as JSON writes them, texts as they are, lists joined by
// spaces; quoted where CSV needs it.
std::string CsvCell(const Json& value);

// One row per run: the content, then the summary's members in their order.
void WriteRunsCsv(const std::vector<BalanceRun>& runs, std::ostream& out);
// One row per run and sample: content, seed, game seconds, balance, money per second, upgrade levels,
// crushers of each level and the roster.
void WriteTimelineCsv(const std::vector<BalanceRun>& runs, std::ostream& out);

// Crushers of `level` ("Small", "Middle", "XL") in a summary's roster.
int CountLevel(const Json& summary, const std::string& level);

}  // namespace crusher
