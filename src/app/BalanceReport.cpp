/*
 * Turns the finished runs into one HTML page with a table of figures and inline SVG plots.
 * BalanceReportHtml groups pointers to the runs by content folder into a Page, whose methods each
 * return one fragment that is then written into the page in order. The fragments reduce the runs
 * in one of three ways: SpreadOver takes percentiles sample by sample, FirstTimes finds when a
 * condition first held, and SummaryValues picks one figure per run. Runs without a value are left
 * out of the percentiles, and the histograms and the table say how many had one. The group index
 * selects colour, label and line style, which exist for two contents.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

#include "app/SvgPlot.h"

namespace crusher {

namespace {
// Indexed by content, so there can be no more contents than entries here.
const char* const kColours[] = {"#1f66b4", "#d6452a"};
// The spelling must match the roster strings in the JSON, because CountLevel compares them
// exactly. kLevelColours runs in the same order.
const char* const kLevels[] = {"Small", "Middle", "XL"};
const char* const kLevelColours[] = {"#6a9f3a", "#c98a12", "#7b3fb0"};
constexpr int kUpgradeLevels = 12;

using Runs = std::vector<const BalanceRun*>;

// The unit is chosen by absolute value, so large negative amounts are shortened too. 1234567 gives
// "$1.23M", 45600 gives "$45.6k" and 250 gives "$250".
std::string Money(double value) {
    char text[32];
    const double size = std::fabs(value);
    if (size >= 1e6) {
        std::snprintf(text, sizeof text, "$%.3gM", value / 1e6);
    } else if (size >= 1e3) {
        std::snprintf(text, sizeof text, "$%.3gk", value / 1e3);
    } else {
        std::snprintf(text, sizeof text, "$%.0f", value);
    }
    return text;
}

std::string Clock(double seconds) {
    char text[32];
    // Rounding to whole seconds comes first, so that 59.7 carries over into "1:00" and cannot
    // print 60 in the seconds place. 3725 gives "1:02:05", and 65 gives "1:05" without an hour
    // part.
    const auto whole = static_cast<long>(std::lround(seconds));
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    }
    return text;
}

std::string Minutes(double minutes) {
    char text[32];
    // %g drops trailing zeros, which keeps axis labels short: 60 gives "60" and 2.5 gives "2.5".
    std::snprintf(text, sizeof text, "%g", minutes);
    return text;
}

std::string Fixed(double value, int digits = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// A member that is absent or not a number, null included, gives nullopt, and each caller decides
// whether that means zero or leaves the run out.
std::optional<double> Number(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// The game time of the first sample where `holds`, per run; runs where it never holds are left out.
std::vector<double> FirstTimes(const Runs& runs, const std::function<bool(const Json&)>& holds) {
    std::vector<double> times;
    for (const BalanceRun* run : runs) {
        for (const Json& sample : run->timeline) {
            // Relies on the samples being in time order. The answer is only as fine as the
            // sampling, since it is the time of the sample that first shows the change and not of
            // the change itself.
            if (holds(sample)) {
                times.push_back(Number(sample, "gameSeconds").value_or(0.0));
                break;
            }
        }
    }
    return times;
}

// The result can be shorter than runs and does not say which runs are missing. Callers compare the
// two sizes to report how many seeds have no value.
std::vector<double> SummaryValues(const Runs& runs,
                                  const std::function<std::optional<double>(const Json&)>& of) {
    std::vector<double> values;
    for (const BalanceRun* run : runs) {
        if (auto value = of(run->summary)) values.push_back(*value);
    }
    return values;
}

struct Spread {
    std::vector<double> xs, p10, p50, p90;
};

// The 10th, 50th and 90th percentiles across runs of a sampled value, sample by sample.
Spread SpreadOver(const Runs& runs, const std::function<double(const Json&)>& of) {
    Spread spread;
    std::size_t samples = 0;
    // The longest timeline sets the length. Shorter runs drop out of the later samples, so the
    // percentiles there rest on fewer runs.
    for (const BalanceRun* run : runs) samples = std::max(samples, run->timeline.size());
    for (std::size_t i = 0; i < samples; ++i) {
        std::vector<double> values;
        double t = 0.0;
        for (const BalanceRun* run : runs) {
            if (i >= run->timeline.size()) continue;
            values.push_back(of(run->timeline[i]));
            // Samples are matched by index, not by time. The last run with a gameSeconds at this
            // index gives the x position, and a sample without one keeps the time found so far.
            t = Number(run->timeline[i], "gameSeconds").value_or(t);
        }
        spread.xs.push_back(t / 60.0);
        // At least one run reaches each index below samples, so values is not empty and the
        // optionals can be dereferenced.
        spread.p10.push_back(*Percentile(values, 10));
        spread.p50.push_back(*Percentile(values, 50));
        spread.p90.push_back(*Percentile(values, 90));
    }
    return spread;
}

double MaxOf(const std::vector<double>& values, double floor = 0.0) {
    double top = floor;
    for (double v : values) top = std::max(top, v);
    return top;
}

// Holds a reference to the report input and pointers to its runs, so the input must outlive the
// page and its runs must not be moved meanwhile.
struct Page {
    const BalanceReportInput& input;
    std::vector<Runs> byContent;
    std::string labels[2] = {"A", "B"};

    // With a single content there is nothing to tell apart, so the prefix is empty; with two, a
    // legend reads "A: median...".
    std::string Label(std::size_t c) const { return byContent.size() > 1 ? labels[c] + ": " : ""; }
    double Minutes() const { return input.seconds / 60.0; }

    std::string SpreadPlot(const char* title, const char* member, const char* yLabel, bool money) const {
        std::vector<Spread> spreads;
        // Starting at 1 keeps the y axis from collapsing to nothing when the sampled values are
        // all zero or there are no samples.
        double top = 1.0;
        for (const Runs& runs : byContent) {
            spreads.push_back(
                SpreadOver(runs, [&](const Json& s) { return Number(s, member).value_or(0.0); }));
            // The 90th percentile is the highest curve drawn, so it alone sets the scale. Single
            // runs above it do not stretch the axis.
            top = std::max(top, MaxOf(spreads.back().p90));
        }
        SvgPlot plot(0.0, Minutes(), 0.0, top * 1.05);
        // The crusher:: prefix is needed because the member function Minutes hides the free
        // formatter of the same name in here.
        plot.XLabel("game time (minutes)", crusher::Minutes);
        plot.YLabel(yLabel,
                    money ? std::function<std::string(double)>(Money) : std::function<std::string(double)>());
        for (std::size_t c = 0; c < spreads.size(); ++c) {
            plot.Band(spreads[c].xs, spreads[c].p10, spreads[c].p90, kColours[c]);
            plot.Line(spreads[c].xs, spreads[c].p50, kColours[c], c == 1);
            plot.Legend(Label(c) + "median, band 10th-90th percentile", kColours[c], c == 1);
        }
        return plot.Render(title);
    }

    std::string RosterPlot() const {
        double top = 1.0;
        // Indexed by content, then by position in kLevels. Each entry is a full Spread, of which
        // only p50 is drawn.
        std::vector<std::vector<Spread>> medians;
        for (const Runs& runs : byContent) {
            medians.emplace_back();
            for (const char* level : kLevels) {
                medians.back().push_back(
                    SpreadOver(runs, [&](const Json& s) { return CountLevel(s, level); }));
                top = std::max(top, MaxOf(medians.back().back().p50));
            }
        }
        SvgPlot plot(0.0, Minutes(), 0.0, top + 0.5);
        plot.XLabel("game time (minutes)", crusher::Minutes);
        plot.YLabel("crushers (median across seeds)");
        plot.YStep(1.0);
        // Counts the marks drawn so far across both contents, giving each label its own row so
        // that marks close in time can still be read.
        int row = 0;
        for (std::size_t c = 0; c < byContent.size(); ++c) {
            for (std::size_t l = 0; l < 3; ++l) {
                plot.Line(medians[c][l].xs, medians[c][l].p50, kLevelColours[l], c == 1, true);
                plot.Legend(Label(c) + kLevels[l], kLevelColours[l], c == 1);
                // The first level gets a line but no mark; "first" marks are drawn for Middle and
                // XL.
                if (l == 0) continue;
                const std::vector<double> first =
                    FirstTimes(byContent[c], [&](const Json& s) { return CountLevel(s, kLevels[l]) > 0; });
                if (first.empty()) continue;
                // The median is over the seeds that ever had this level, not over all of them. If
                // 10 of 32 got an XL, it is the middle of those 10.
                const double median = *Percentile(first, 50);
                plot.VerticalMark(median / 60.0, Label(c) + "first " + kLevels[l] + " " + Clock(median),
                                  kLevelColours[l], row++);
            }
        }
        return plot.Render("The roster over game time");
    }

    std::string Histogram(const char* title, const char* member) const {
        std::vector<std::vector<double>> values;
        double low = std::numeric_limits<double>::max(), high = 0.0;
        for (const Runs& runs : byContent) {
            values.push_back(SummaryValues(runs, [&](const Json& s) -> std::optional<double> {
                const auto v = Number(s, member);
                // A negative time is treated like a missing one, so that run is counted as "never"
                // in the legend and cannot pull the axis below zero.
                return v && *v >= 0.0 ? v : std::nullopt;
            }));
            for (double v : values.back()) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        // Without any values low is still at its huge start value, and the range falls back to
        // zero so that the bin arithmetic stays finite.
        if (high < low) low = high = 0.0;
        // About twenty bins over the seeds' range, at least ten seconds wide, with some room either side.
        const double width = std::max(10.0, TickStep(high - low, 20));
        // One spare bin to the left, but not below zero. With values from 610 to 900 and a width
        // of 20, low falls in bin 30, so the axis starts at 29 * 20 = 580.
        const double first = std::max(0.0, (std::floor(low / width) - 1) * width);
        // One bin more than the highest value needs. In the same example floor(320 / 20) + 2 = 18
        // bins reach from 580 to 940.
        const int bins = static_cast<int>(std::floor((high - first) / width)) + 2;
        std::vector<std::vector<int>> counts(values.size(),
                                             std::vector<int>(static_cast<std::size_t>(bins), 0));
        int most = 1;
        for (std::size_t c = 0; c < values.size(); ++c) {
            for (double v : values[c]) {
                // The clamp keeps the index inside counts even if rounding in the division lands
                // on an edge.
                const int bin = std::clamp(static_cast<int>((v - first) / width), 0, bins - 1);
                most = std::max(most, ++counts[c][static_cast<std::size_t>(bin)]);
            }
        }
        // Values and bins are in seconds up to here; only the coordinates handed to the plot are
        // turned into minutes.
        SvgPlot plot(first / 60.0, (first + bins * width) / 60.0, 0.0, most + 0.5);
        plot.XLabel("game time (minutes)", crusher::Minutes);
        plot.YLabel("seeds");
        // Seeds are counted whole, so a step below 1 would label heights that no bar can have.
        plot.YStep(std::max(1.0, TickStep(most, 5)));
        for (std::size_t c = 0; c < values.size(); ++c) {
            for (int b = 0; b < bins; ++b) {
                const int count = counts[c][static_cast<std::size_t>(b)];
                if (count > 0)
                    plot.Bar((first + b * width) / 60.0, (first + (b + 1) * width) / 60.0, count, kColours[c],
                             c == 1);
            }
            const std::size_t never = byContent[c].size() - values[c].size();
            plot.Legend(Label(c) + std::to_string(values[c].size()) + " seeds" +
                            (never ? ", " + std::to_string(never) + " never" : ""),
                        kColours[c], c == 1);
        }
        return plot.Render(title);
    }

    std::string UpgradePlot() const {
        // Half a level of room at each end keeps the shifted bars of the top level inside the
        // plot.
        SvgPlot plot(0.0, Minutes(), 0.5, kUpgradeLevels + 0.5);
        plot.XLabel("game time (minutes)", crusher::Minutes);
        plot.YLabel("upgrade level");
        plot.YStep(1.0);
        const char* const members[] = {"incomeLevel", "speedLevel"};
        const char* const names[] = {"income", "spawn rate"};
        const char* const colours[] = {"#1a8a6e", "#b0306a"};
        for (std::size_t c = 0; c < byContent.size(); ++c) {
            // At level 4, A's income bar sits at 4.12 and its spawn rate at 3.88, while B's sit at
            // 4.06 and 3.82, so the four do not cover each other.
            for (std::size_t u = 0; u < 2; ++u) {
                // Side by side per level: income above, spawn rate below; B a little further.
                const double offset = (u == 0 ? 0.12 : -0.12) + (c == 1 ? -0.06 : 0.0);
                // Starts at 2 because level 1 is not treated as bought.
                for (int level = 2; level <= kUpgradeLevels; ++level) {
                    const std::vector<double> times = FirstTimes(byContent[c], [&](const Json& s) {
                        // Testing for at least this level catches jumps between samples: going
                        // from 3 to 5 in one step gives levels 4 and 5 the same time.
                        return Number(s, members[u]).value_or(0.0) >= level;
                    });
                    // No seed reached this level, so there is no percentile to dereference and the
                    // row stays blank.
                    if (times.empty()) continue;
                    plot.Range(level + offset, *Percentile(times, 10) / 60.0, *Percentile(times, 90) / 60.0,
                               *Percentile(times, 50) / 60.0, colours[u], c == 1);
                }
                plot.Legend(Label(c) + names[u], colours[u], c == 1);
            }
        }
        return plot.Render("When each upgrade level was bought");
    }

    std::string Table() const {
        // One table line: "of" reads the figure from a run's summary, or nullopt to leave the run
        // out, and "format" turns each percentile into text.
        struct Row {
            const char* name;
            std::function<std::optional<double>(const Json&)> of;
            std::function<std::string(double)> format;
        };
        auto member = [](const char* name) {
            // The name is captured by value because the returned function is stored in rows and
            // called after member has returned.
            return [name](const Json& s) -> std::optional<double> {
                const auto v = Number(s, name);
                // Negative figures count as absent here as in Histogram, so a run whose
                // firstXLSeconds is -1 is left out of the "first XL" median.
                return v && *v >= 0.0 ? v : std::nullopt;
            };
        };
        auto whole = [](double v) { return Fixed(v, 0); };
        const std::vector<Row> rows = {
            {"balance at the end", member("money"), Money},
            {"money per second at the end", member("moneyPerSecond"), Money},
            {"income level", member("incomeLevel"), [](double v) { return Fixed(v, 1); }},
            {"spawn rate level", member("speedLevel"), [](double v) { return Fixed(v, 1); }},
            {"crushers",
             [](const Json& s) -> std::optional<double> {
                 // A missing roster leaves the run out, while an empty one counts as 0. The XL row
                 // differs: CountLevel returns 0 for both, so it has a value for each run.
                 const auto it = s.find("roster");
                 return it != s.end() && it->is_array() ? std::optional<double>(it->size()) : std::nullopt;
             },
             [](double v) { return Fixed(v, 1); }},
            {"XL crushers", [](const Json& s) -> std::optional<double> { return CountLevel(s, "XL"); },
             [](double v) { return Fixed(v, 1); }},
            {"first merge", member("firstMergeSeconds"), Clock},
            {"first XL", member("firstXLSeconds"), Clock},
            {"merges", member("merges"), whole},
            {"purchases", member("purchases"), whole},
            {"objects crushed", member("crushed"), whole},
            {"money earned", member("creditsTotal"), Money},
            {"error lines", member("errorLines"), whole},
        };
        std::string html = "<table>\n<thead><tr><th>figure</th>";
        for (std::size_t c = 0; c < byContent.size(); ++c) {
            html += "<th>" + Label(c) + "median</th><th>" + Label(c) + "10th-90th</th><th>" + Label(c) +
                    "min-max</th>";
        }
        html += "</tr></thead>\n<tbody>\n";
        for (const Row& row : rows) {
            html += "<tr><td>" + EscapeHtml(row.name) + "</td>";
            for (const Runs& runs : byContent) {
                const std::vector<double> values = SummaryValues(runs, row.of);
                if (values.empty()) {
                    // Three cells are still written, because each content owns three columns and
                    // the next content's figures would otherwise shift left.
                    html += "<td>never</td><td></td><td></td>";
                    continue;
                }
                std::string median = row.format(*Percentile(values, 50));
                // Shows how many runs the figure rests on when some have no value, as in "41:10
                // (28 of 32)".
                if (values.size() < runs.size())
                    median +=
                        " (" + std::to_string(values.size()) + " of " + std::to_string(runs.size()) + ")";
                html += "<td>" + EscapeHtml(median) + "</td><td>" +
                        EscapeHtml(row.format(*Percentile(values, 10))) + " - " +
                        EscapeHtml(row.format(*Percentile(values, 90))) + "</td><td>" +
                        EscapeHtml(row.format(*Percentile(values, 0))) + " - " +
                        EscapeHtml(row.format(*Percentile(values, 100))) + "</td>";
            }
            html += "</tr>\n";
        }
        return html + "</tbody>\n</table>\n";
    }
};

// Title and note are escaped as text, but svg is inserted as it stands because it is already
// markup.
std::string Figure(const std::string& title, const std::string& note, const std::string& svg) {
    return "<figure>\n<figcaption><strong>" + EscapeHtml(title) + "</strong> " + EscapeHtml(note) +
           "</figcaption>\n" + svg + "</figure>\n";
}
}  // namespace

// BalanceReportHtml picks these by position, so the order must not change on its own. RosterPlot
// and UpgradePlot repeat their titles as literals, which have to be kept equal to the entries
// here.
std::vector<std::string> BalanceReportPlots() {
    return {"Balance over game time",    "Money per second over game time",
            "The roster over game time", "First merge",
            "First XL crusher",          "When each upgrade level was bought"};
}

std::string BalanceReportHtml(const BalanceReportInput& input) {
    Page page{input, {}};
    // Runs at least once, so a page without listed contents still has one group, which then takes
    // in every run.
    for (std::size_t c = 0; c < std::max<std::size_t>(input.contents.size(), 1); ++c) {
        Runs runs;
        for (const BalanceRun& run : input.runs) {
            // Matched by exact text, so the folder given here must be spelled as in
            // BalanceRun::content. A run that matches no folder is missing from plots and table
            // but still counted in the introduction.
            if (input.contents.empty() || run.content == input.contents[c].folder) runs.push_back(&run);
        }
        page.byContent.push_back(std::move(runs));
    }
    const std::vector<std::string> titles = BalanceReportPlots();
    std::ostringstream html;
    html
        << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
        << "<title>Crusher balance: " << input.seeds << " seeds of " << EscapeHtml(Clock(input.seconds))
        << "</title>\n<style>\n"
        << "body{font-family:sans-serif;margin:2em auto;max-width:800px;color:#222}\n"
        << "figure{margin:2em 0}figcaption{margin-bottom:.4em}\n"
        << "table{border-collapse:collapse;font-size:14px}td,th{border-bottom:1px solid #ddd;padding:4px 8px;"
           "text-align:right}td:first-child,th:first-child{text-align:left}\n"
        << "code{font-size:12px}\n</style>\n</head>\n<body>\n";
    html << "<h1>Crusher balance</h1>\n<p>" << input.seeds << " seeds (1 to " << input.seeds << ") of "
         << EscapeHtml(Clock(input.seconds)) << " game time each, played by the autoplay player; "
         << input.runs.size() << " runs in " << Fixed(input.wallSeconds) << " s on " << input.workers
         << " workers (slowest run " << Fixed(input.slowestRunSeconds) << " s).</p>\n<ul>\n";
    for (std::size_t c = 0; c < input.contents.size(); ++c) {
        html << "<li>" << (input.contents.size() > 1 ? "<strong>" + page.labels[c] + "</strong> " : "")
             << "<code>" << EscapeHtml(input.contents[c].folder) << "</code> (content "
             << EscapeHtml(input.contents[c].version) << ", " << page.byContent[c].size() << " runs"
             << (c == 0 ? ", solid" : ", dashed") << ")</li>\n";
    }
    html << "</ul>\n";
    html << "<h2>Headline figures</h2>\n" << page.Table();
    html << "<h2>Over game time</h2>\n";
    html << Figure(titles[0], "The balance on hand; it falls when the player buys.",
                   page.SpreadPlot(titles[0].c_str(), "money", "balance", true));
    html << Figure(titles[1], "Income over the last seconds, as the HUD shows it.",
                   page.SpreadPlot(titles[1].c_str(), "moneyPerSecond", "money per second", true));
    html << Figure(titles[2], "Crushers of each level; the marks show when the median seed first had one.",
                   page.RosterPlot());
    html << "<h2>Milestones</h2>\n";
    html << Figure(titles[3], "Seeds by the game time of their first merge.",
                   page.Histogram(titles[3].c_str(), "firstMergeSeconds"));
    html << Figure(titles[4], "Seeds by the game time their first XL crusher joined the roster.",
                   page.Histogram(titles[4].c_str(), "firstXLSeconds"));
    html << Figure(titles[5],
                   "For each level: the dot is the median seed's time, the bar spans the 10th to 90th "
                   "percentile of the seeds that reached it.",
                   page.UpgradePlot());
    html << "<p>Every run is the headless run of its seed: <code>crusher --headless --autoplay --json --seed "
            "S "
            "--seconds "
         << input.seconds
         << "</code> with a fresh profile. The numbers are in runs.csv and timeline.csv.</p>\n";
    html << "</body>\n</html>\n";
    return html.str();
}

}  // namespace crusher
