// Inputs that once broke a loader (found by the fuzz targets in fuzz/, or reported) replayed through the
// same entry points: each loads, or fails with the loader's own error, and nothing else happens.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "core/LoadContext.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "economy/CrusherCompany.h"
#include "economy/LevelTable.h"
#include "frame/PrefsCipher.h"
#include "frame/SecuredPrefs.h"
#include "io/Log.h"
#include "io/Resources.h"
#include "support/TempProfile.h"

namespace crusher::test {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each returns whether the input loaded; anything but the documented error escapes and fails the test.
bool LoadTemplate(const std::string& text) {
    TemplateRef parsed;
    try {
        std::vector<std::string> loading;
        parsed =
            Template::Parse(Resources::ParseJson(text, "Scenes/Fuzz.json"), "Scenes/Fuzz.json", &loading);
    } catch (const LoadError&) {
        return false;
    }
    Scene scene("Fuzz");
    scene.Load(*parsed);
    scene.Tick(0.02f);
    return true;
}

bool LoadLevelTable(const std::string& text) {
    try {
        LoadContext context("Data/Fuzz.json");
        return UpgradableFloatData::FromJson(Resources::ParseJson(text, "Data/Fuzz.json"), context) !=
               nullptr;
    } catch (const LoadError&) {
        return false;
    }
}

bool LoadRoster(const std::string& text) {
    try {
        CrusherCompany::FromJson(text);
        return true;
    } catch (const CompanyParseError&) {
        return false;
    }
}

bool Decrypt(const std::string& text) {
    return PrefsCipher::Decrypt(text, "fuzz", SecuredPrefs::strSalt).has_value();
}

struct Target {
    const char* name;
    bool (*load)(const std::string&);
};

// Cases read as their names in test listings.
void PrintTo(const Target& c, std::ostream* out) {
    *out << c.name;
}

class FuzzRegression : public ::testing::TestWithParam<Target> {
  protected:
    TempProfile profile;
    LogCapture log;
};

TEST_P(FuzzRegression, EveryKeptInputLoadsOrFailsWithTheLoadersOwnError) {
    RegisterGameTypes();
    const fs::path folder = fs::path(CRUSHER_TEST_FIXTURES) / "fuzz" / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(GetParam().load(Read(entry.path())));
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression,
                         ::testing::Values(Target{"template", LoadTemplate},
                                           Target{"level_table", LoadLevelTable},
                                           Target{"roster", LoadRoster}, Target{"prefs_decrypt", Decrypt}),
                         [](const ::testing::TestParamInfo<Target>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace crusher::test
