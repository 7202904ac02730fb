/*
 * Turns the parsed options into a batch of balance runs, carried out by workers started from this
 * same executable, and writes an HTML report and two CSV files. Paths are checked and the output
 * folder is created before the runs start, so a bad path fails early. One result then feeds all
 * three files and the closing line. The exit code is 0 when no run failed, 130 after an interrupt
 * and 1 otherwise.
 */
#include "app/BalanceCommand.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include <unistd.h>

#include "app/BalanceLab.h"
#include "app/BalanceReport.h"
#include "app/ContentVersion.h"
#include "app/WorkerPool.h"
#include "io/Resources.h"

namespace crusher {

namespace {
bool WriteFile(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open also ends here, since writing to a failed stream leaves its fail state set.
    if (!out) {
        err << "crusher: cannot write " << file.string() << '\n';
        return false;
    }
    return true;
}
}  // namespace

int RunBalanceCommand(const Options& options, std::ostream& out, std::ostream& err) {
    BalanceOptions balance;
    balance.seeds = options.seeds;
    balance.seconds = options.seconds;
    balance.fps = options.fps;
    balance.jobs = options.jobs;
    // Drawn only when stderr is a terminal, which keeps it out of redirected logs.
    balance.progressBar = isatty(STDERR_FILENO) != 0;
    std::error_code error;
    balance.executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        err << "crusher: cannot find this program's own file to run its workers (" << error.message()
            << ")\n";
        return 1;
    }
    // Workers get absolute folders: they must find the same content wherever they start.
    balance.contents.push_back(std::filesystem::absolute(Resources::Root()));
    if (!options.against.empty()) {
        if (!std::filesystem::is_directory(options.against / "Scenes")) {
            err << "crusher: " << options.against.string()
                << " is not a resources folder (it has no Scenes)\n";
            return 1;
        }
        balance.contents.push_back(std::filesystem::absolute(options.against));
    }
    std::filesystem::create_directories(options.out, error);
    if (error) {
        err << "crusher: cannot create " << options.out.string() << ": " << error.message() << '\n';
        return 1;
    }

    const BalanceResult result = RunBalance(balance, err);
    // Checked before the results are looked at, so a partial batch never replaces an earlier
    // report.
    if (interrupted()) {
        err << "crusher: interrupted; nothing written\n";
        return 130;
    }
    for (const std::string& failure : result.failures) err << "crusher: " << failure << '\n';
    if (result.runs.empty()) {
        err << "crusher: no run finished; nothing to report\n";
        return 1;
    }

    BalanceReportInput report{.runs = result.runs,
                              .contents = {},
                              .seconds = balance.seconds,
                              .seeds = balance.seeds,
                              .wallSeconds = result.wallSeconds,
                              .slowestRunSeconds = result.slowestRunSeconds,
                              .workers = result.workers};
    // Keeps the order of balance.contents: the current resources first, then the folder given to
    // compare against, if there is one.
    for (const auto& content : balance.contents)
        report.contents.push_back({content.string(), ContentVersion(content)});
    std::ostringstream runs, timeline;
    WriteRunsCsv(result.runs, runs);
    WriteTimelineCsv(result.runs, timeline);
    // Stops at the first failed write: if runs.csv fails, report.html stays on disk and
    // timeline.csv is not attempted.
    if (!WriteFile(options.out / "report.html", BalanceReportHtml(report), err) ||
        !WriteFile(options.out / "runs.csv", runs.str(), err) ||
        !WriteFile(options.out / "timeline.csv", timeline.str(), err)) {
        return 1;
    }
    out << "crusher: " << result.runs.size() << " runs of " << balance.seconds << " game seconds in "
        << result.wallSeconds << " s on " << result.workers << " workers (slowest run "
        << result.slowestRunSeconds << " s); report in " << (options.out / "report.html").string() << '\n';
    // The files cover the runs that finished, but a single failed run still gives 1, so a calling
    // script notices.
    return result.failures.empty() ? 0 : 1;
}

}  // namespace crusher
