/*
 * Checks that numbers are written and read with a decimal point even when the machine's locale
 * uses a comma. The test first finds or builds such a locale and makes it global, then tries
 * stored preferences under it, and finally calls FixCulture() and looks at C printing, new streams
 * and std::cout. Locale and LOCPATH belong to the whole process, so the fixture restores them.
 */
#include "frame/FixCultureRuntime.h"

#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>

#include "frame/SavedStateFixture.h"

// POSIX leaves this declaration to the program; the spawned localedef inherits the environment
// through it.
extern char** environ;

// glibc keeps, and never frees, the search path it builds from LOCPATH; that is no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n";
}

namespace crusher {
namespace {

namespace fs = std::filesystem;

std::string PrintedOneAndAHalf() {
    char text[16];
    // Follows the C library's locale, so it shows which decimal sign is in force: "1.5" or "1,5".
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return text;
}

// A locale that writes decimals with a comma: an installed one, or one built for this test with localedef
// (the `locales` package holds its sources).
std::optional<std::string> CommaDecimalLocale(const fs::path& scratch) {
    // A successful try also leaves that locale set; a failed one changes nothing.
    const auto works = [](const char* name) { return std::setlocale(LC_ALL, name) != nullptr; };
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (works(name)) return name;
    }
    const fs::path folder = scratch / "locales";
    fs::create_directories(folder);
    const std::string target = (folder / "de_DE.UTF-8").string();
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return std::nullopt;
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    // Must come before the next try, since glibc looks for the locale by name in this folder.
    setenv("LOCPATH", folder.c_str(), 1);
    if (works("de_DE.UTF-8")) return "de_DE.UTF-8";
    return std::nullopt;
}

struct FixCultureRuntimeTest : test::SavedStateTest {
    ~FixCultureRuntimeTest() override {
        // Runs after a skipped or failed test too, so later tests do not inherit the comma.
        FixCultureRuntime::FixCulture();
        unsetenv("LOCPATH");
    }
};

TEST_F(FixCultureRuntimeTest, NumbersKeepTheirPointUnderACommaDecimalLocale) {
    const auto comma = CommaDecimalLocale(profile.folder());
    if (!comma) GTEST_SKIP() << "no comma-decimal locale is available or can be built (package `locales`)";
    // Sets the C library's locale as well as the default for new C++ streams.
    std::locale::global(std::locale(comma->c_str()));
    // Without the comma in force, the checks below would pass without proving anything.
    ASSERT_EQ(PrintedOneAndAHalf(), "1,5") << "the machine's locale is in force";

    SecuredPrefs::SetFloat("ratio", 1.5f);
    EXPECT_EQ(SecuredPrefs::GetString("ratio"), "1.5");
    EXPECT_EQ(SecuredPrefs::GetFloat("ratio"), 1.5f);
    SecuredPrefs::SetString("ratio", "2,5");
    EXPECT_EQ(SecuredPrefs::GetFloat("ratio", -1.0f, true), -1.0f) << "a comma is no decimal point";

    FixCultureRuntime::FixCulture();
    EXPECT_EQ(PrintedOneAndAHalf(), "1.5");
    // Created after the fix, because a stream takes the global locale at construction; a German
    // one would print 1.234,5.
    std::ostringstream stream;
    stream << 1234.5;
    EXPECT_EQ(stream.str(), "1234.5") << "no grouping either";
    // std::cout existed before and keeps its own locale until given another, so it is checked
    // separately.
    EXPECT_EQ(std::cout.getloc().name(), "C");
}

}  // namespace
}  // namespace crusher
