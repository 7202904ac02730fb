// The balance lab: its runs are the headless runs of their seeds, its CSV rows their summaries, its
// report a well-formed page with one SVG per plot (both contents drawn when two are compared), and a
// run that fails is named, not lost in the others.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "app/BalanceLab.h"
#include "app/BalanceReport.h"
#include "app/ProgramRun.h"
#include "app/ScratchFolder.h"

namespace crusher::test {
namespace {

namespace fs = std::filesystem;

// The length of each lab run. The headless command below spells it again as "--seconds 60", and
// the six samples expected of a timeline are one for each ten seconds of it, so the three change
// together.
constexpr double kSeconds = 60.0;

BalanceOptions Lab(std::vector<fs::path> contents, int seeds) {
    BalanceOptions options;
    options.seeds = seeds;
    options.seconds = kSeconds;
    options.contents = std::move(contents);
    options.jobs = 4;
    options.executable = CrusherProgram();
    return options;
}

std::vector<std::string> SplitCsvLine(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    // getline yields no cell after a final comma, so the empty one is added here: "a,b," gives
    // three cells. Quotes are not interpreted, so a cell must not hold a comma.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

class BalanceLabTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!CrusherProgram()) GTEST_SKIP() << "CRUSHER_EXE names the crusher program (ctest sets it)";
    }
    ScratchFolder scratch{"crusher-balance-test"};
};

TEST_F(BalanceLabTest, ASeedsRowIsItsHeadlessSummary) {
    std::ostringstream err;
    const BalanceResult result = RunBalance(Lab({CRUSHER_SOURCE_RESOURCES}, 3), err);
    ASSERT_TRUE(result.failures.empty()) << result.failures.front();
    ASSERT_EQ(result.runs.size(), 3u);

    std::ostringstream csv;
    WriteRunsCsv(result.runs, csv);
    std::istringstream lines(csv.str());
    std::string header;
    std::getline(lines, header);
    const std::vector<std::string> columns = SplitCsvLine(header);
    ASSERT_EQ(columns.front(), "content");

    for (const BalanceRun& run : result.runs) {
        SCOPED_TRACE("seed " + std::to_string(run.seed));
        // A new folder for each seed, so that what one run saves cannot change the next.
        ScratchFolder profile("crusher-balance-profile");
        const ProgramRun headless = RunCrusher(
            "--headless --json --autoplay --seed " + std::to_string(run.seed) + " --seconds 60 --resources " +
            Quoted(CRUSHER_SOURCE_RESOURCES) + " --profile " + Quoted(profile.path()));
        ASSERT_EQ(headless.status, 0) << headless.err;
        // Whole JSON documents are compared, so a field present on one side alone fails too.
        EXPECT_EQ(run.summary, Json::parse(headless.out));
        // A sample every ten seconds, the last one taken where the summary is.
        ASSERT_EQ(run.timeline.size(), 6u);
        EXPECT_EQ(run.timeline.back(), run.summary);

        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        const std::vector<std::string> row = SplitCsvLine(line);
        ASSERT_EQ(row.size(), columns.size()) << line;
        EXPECT_EQ(row[0], CsvCell(run.content));
        // Column 0 is the content, checked above because it comes from the run and not from its
        // summary; the other headers are used as keys into the summary.
        for (std::size_t c = 1; c < columns.size(); ++c)
            EXPECT_EQ(row[c], CsvCell(run.summary.at(columns[c]))) << columns[c];
    }
    // Different seeds play differently.
    EXPECT_NE(result.runs[0].summary, result.runs[1].summary);
}

TEST_F(BalanceLabTest, AFailedRunIsNamedWithItsError) {
    const fs::path empty = scratch.path() / "no-content";
    fs::create_directories(empty / "Scenes");
    std::ostringstream err;
    const BalanceResult result = RunBalance(Lab({empty}, 2), err);
    EXPECT_TRUE(result.runs.empty());
    ASSERT_EQ(result.failures.size(), 2u);
    // Both seeds must be reported, and in order: index 1 is the second seed, which shows that the
    // first failure did not end the batch.
    EXPECT_NE(result.failures[1].find("seed 2: exit status 2"), std::string::npos) << result.failures[1];
    EXPECT_NE(result.failures[1].find("GlobalData.json: the file does not exist"), std::string::npos)
        << result.failures[1];
}

// ---- the report ----

struct Document {
    // Owned here: the nodes that Walk hands out live only as long as this tree, and a copy of the
    // struct would free it twice. xmlFreeDoc accepts null, so a failed parse needs no special
    // case.
    xmlDocPtr doc = nullptr;
    ~Document() { xmlFreeDoc(doc); }
};

// Visits elements in document order, a parent before its children. The siblings after `node` are
// included, so passing the children of an element covers just what is inside it.
void Walk(xmlNodePtr node, const std::function<void(xmlNodePtr)>& visit) {
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE) visit(node);
        Walk(node->children, visit);
    }
}

std::string Name(xmlNodePtr node) {
    return reinterpret_cast<const char*>(node->name);
}

std::string Text(xmlNodePtr node) {
    // xmlNodeGetContent returns a new string, possibly null, that the caller must free, hence the
    // copy into `out` first.
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return out;
}

struct ReportCase {
    const char* name;
    bool against;
};

// Cases read as their names, in gtest's output and in ctest's.
void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter to a fixture that is already a Test, so the skip and the
// scratch folder still apply.
class BalanceReportTest : public BalanceLabTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(BalanceReportTest, IsAWellFormedPageWithOneSvgPerPlot) {
    std::vector<fs::path> contents = {CRUSHER_SOURCE_RESOURCES};
    if (GetParam().against) {
        // A designer's change: the first crushers cost twice as much.
        const fs::path changed = scratch.path() / "dearer";
        fs::copy(CRUSHER_SOURCE_RESOURCES, changed, fs::copy_options::recursive);
        std::ifstream in(changed / "Data" / "Capacity.json");
        Json table = Json::parse(in);
        for (auto& [level, price] : table["cost"].items()) price = price.get<int>() * 2;
        // The table is parsed in full before this opens the same file and empties it. The
        // temporary stream closes at the end of the statement, so the new prices are written out
        // before RunBalance starts.
        std::ofstream(changed / "Data" / "Capacity.json") << table.dump(2);
        contents.push_back(changed);
    }
    std::ostringstream err;
    const BalanceResult result = RunBalance(Lab(contents, 2), err);
    ASSERT_TRUE(result.failures.empty()) << result.failures.front();
    BalanceReportInput input;
    input.runs = result.runs;
    input.seconds = kSeconds;
    input.seeds = 2;
    for (const fs::path& content : contents) input.contents.push_back({content.string(), "v"});
    const std::string html = BalanceReportHtml(input);

    ASSERT_TRUE(html.starts_with("<!DOCTYPE html>"));
    // The XML parser is used because it rejects an unclosed tag that an HTML parser would repair;
    // XML_PARSE_NONET keeps it from fetching anything over the network.
    Document document{xmlReadMemory(html.data(), static_cast<int>(html.size()), "report.html", "utf-8",
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)};
    ASSERT_NE(document.doc, nullptr) << "not well-formed";
    ASSERT_EQ(Name(xmlDocGetRootElement(document.doc)), "html");

    std::vector<xmlNodePtr> figures;
    int svgs = 0, scripts = 0, external = 0;
    Walk(xmlDocGetRootElement(document.doc), [&](xmlNodePtr node) {
        const std::string name = Name(node);
        figures.insert(figures.end(), name == "figure" ? 1 : 0, node);
        svgs += name == "svg";
        scripts += name == "script";
        for (xmlAttrPtr a = node->properties; a; a = a->next) {
            const std::string attribute = reinterpret_cast<const char*>(a->name);
            // Links within the page count as well, since the attribute's value is not looked at.
            external += attribute == "href" || attribute == "src";
        }
    });
    EXPECT_EQ(scripts, 0);
    EXPECT_EQ(external, 0);
    const std::vector<std::string> plots = BalanceReportPlots();
    ASSERT_EQ(figures.size(), plots.size());
    // Together with the one SVG found in each figure below, this total leaves none outside a
    // figure, as long as figures are not nested.
    EXPECT_EQ(svgs, static_cast<int>(plots.size()));
    for (std::size_t i = 0; i < figures.size(); ++i) {
        std::vector<xmlNodePtr> inside;
        Walk(figures[i]->children, [&](xmlNodePtr node) {
            if (Name(node) == "svg") inside.push_back(node);
        });
        ASSERT_EQ(inside.size(), 1u) << plots[i];
        std::string title;
        Walk(inside[0]->children, [&](xmlNodePtr node) {
            // The walk cannot stop early, so the test for an empty title keeps the first one from
            // being replaced by a later one.
            if (Name(node) == "title" && title.empty()) title = Text(node);
        });
        EXPECT_EQ(title, plots[i]);
        // Compared contents: the second one is drawn dashed or hollow in every plot.
        xmlBufferPtr buffer = xmlBufferCreate();
        xmlNodeDump(buffer, document.doc, inside[0], 0, 0);
        const std::string markup = reinterpret_cast<const char*>(xmlBufferContent(buffer));
        xmlBufferFree(buffer);
        // "B: " is the text looked for as the sign of the second content. It must be present when
        // two are compared and absent when there is one.
        const bool second = markup.find("B: ") != std::string::npos;
        EXPECT_EQ(second, GetParam().against) << plots[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Contents, BalanceReportTest,
                         ::testing::Values(ReportCase{"OneContent", false},
                                           ReportCase{"AgainstAnother", true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace crusher::test
