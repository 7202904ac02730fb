/*
 * Holds the number work and CSV output for finished runs. WriteRunsCsv prints one row per run from
 * its summary, WriteTimelineCsv one row per sample, and both pass JSON values through CsvCell so
 * that quoting is the same. Percentile and CountLevel reduce lists to single figures.
 */
#include "app/BalanceRuns.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace crusher {

std::optional<double> Percentile(std::vector<double> values, double p) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    // The rank is a fractional index into the sorted values, and neighbours are blended. For 10,
    // 20, 40 and p = 90 it is 0.9 * 2 = 1.8, which gives 20 + 20 * 0.8 = 36.
    const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(rank));
    // At the top rank there is no next value, so high stays on the last one.
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - static_cast<double>(low));
}

std::string CsvCell(const Json& value) {
    std::string text;
    if (value.is_string()) {
        text = value.get<std::string>();
    } else if (value.is_array()) {
        // An array becomes one cell with its items separated by spaces, so ["Small","XL"] reads
        // Small XL.
        for (const Json& item : value) {
            if (!text.empty()) text += ' ';
            text += item.is_string() ? item.get<std::string>() : item.dump();
        }
    } else {
        text = value.dump();
    }
    // Only text that would break the row is quoted, with inner quotes doubled: a"b,c becomes
    // "a""b,c".
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void WriteRunsCsv(const std::vector<BalanceRun>& runs, std::ostream& out) {
    // The columns of the first run; every run of one program prints the same members.
    std::vector<std::string> columns;
    // Names are collected over all runs in the order first seen, so a member that only a later run
    // has still gets a column.
    for (const BalanceRun& run : runs) {
        for (auto it = run.summary.begin(); it != run.summary.end(); ++it) {
            if (std::find(columns.begin(), columns.end(), it.key()) == columns.end())
                columns.push_back(it.key());
        }
    }
    out << "content";
    for (const std::string& column : columns) out << ',' << CsvCell(column);
    out << '\n';
    for (const BalanceRun& run : runs) {
        out << CsvCell(run.content);
        for (const std::string& column : columns) {
            out << ',';
            // The comma is already written, so a missing member leaves an empty cell and later
            // columns stay aligned.
            if (const auto it = run.summary.find(column); it != run.summary.end()) out << CsvCell(*it);
        }
        out << '\n';
    }
}

// Also used on timeline samples. A missing roster counts as 0, and items that are not strings are
// skipped.
int CountLevel(const Json& summary, const std::string& level) {
    int count = 0;
    if (const auto roster = summary.find("roster"); roster != summary.end() && roster->is_array()) {
        for (const Json& crusher : *roster)
            count += crusher.is_string() && crusher.get<std::string>() == level;
    }
    return count;
}

void WriteTimelineCsv(const std::vector<BalanceRun>& runs, std::ostream& out) {
    // The order of names must match the order of the values streamed below.
    out << "content,seed,gameSeconds,money,moneyPerSecond,incomeLevel,speedLevel,small,middle,xl,roster\n";
    auto cell = [](const Json& sample, const char* name) {
        const auto it = sample.find(name);
        return it == sample.end() ? std::string() : CsvCell(*it);
    };
    for (const BalanceRun& run : runs) {
        for (const Json& sample : run.timeline) {
            out << CsvCell(run.content) << ',' << run.seed << ',' << cell(sample, "gameSeconds") << ','
                << cell(sample, "money") << ',' << cell(sample, "moneyPerSecond") << ','
                << cell(sample, "incomeLevel") << ',' << cell(sample, "speedLevel") << ','
                << CountLevel(sample, "Small") << ',' << CountLevel(sample, "Middle") << ','
                << CountLevel(sample, "XL") << ',' << cell(sample, "roster") << '\n';
        }
    }
}

}  // namespace crusher
