// One credit's worth of saved-state work: read Global.money, write it back, committed to the preference
// store. Its pieces (a commit alone, one secured read, one encryption) are measured beside it.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/Application.h"
#include "frame/Global.h"
#include "frame/GlobalScriptableObject.h"
#include "frame/PrefsCipher.h"
#include "frame/SecuredPrefs.h"
#include "io/Log.h"
#include "io/PreferenceStore.h"

namespace crusher {
namespace {

// A fresh profile folder for the whole run, removed at exit.
class BenchProfile {
  public:
    BenchProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crusher-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        Application::persistentDataPath(folder_);
        Log::SetConsole(false, true);
        PreferenceStore::Open(folder_);
    }
    ~BenchProfile() {
        PreferenceStore::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::filesystem::path folder_;
};

void UseProfile() {
    static BenchProfile profile;
}

void BM_CreditRoundTrip(benchmark::State& state) {
    UseProfile();
    for (auto _ : state) Global::money(Global::money() + 1);
    benchmark::DoNotOptimize(Global::money());
}
BENCHMARK(BM_CreditRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_SecuredRead(benchmark::State& state) {
    UseProfile();
    Global::money(12345);
    for (auto _ : state) benchmark::DoNotOptimize(Global::money());
}
BENCHMARK(BM_SecuredRead)->Unit(benchmark::kMicrosecond);

void BM_PlainCommit(benchmark::State& state) {
    UseProfile();
    int value = 0;
    for (auto _ : state) PreferenceStore::SetInt("baseline", ++value);
}
BENCHMARK(BM_PlainCommit)->Unit(benchmark::kMicrosecond);

void BM_EncryptOneValue(benchmark::State& state) {
    UseProfile();
    const std::string password = Global::globalScriptableObject()->securePrefPassword;
    for (auto _ : state)
        benchmark::DoNotOptimize(PrefsCipher::Encrypt("12345", password, SecuredPrefs::strSalt));
}
BENCHMARK(BM_EncryptOneValue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crusher
