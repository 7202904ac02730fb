// Loading a language file: the shipped Turkish file read entry by entry, fed to the parser one byte at
// a time (so a damaged file keeps every entry before its fault) against the parser's own 4 KB chunks.
// The figure that matters is the time of one switch, a few per session.

#include <benchmark/benchmark.h>

#include <string>

#include "io/Resources.h"
#include "io/XmlPullReader.h"

namespace crusher {
namespace {

std::string TurkishFile() {
    Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
    const Ref<TextAsset> file = Resources::LoadText("Localization/Lang_tr");
    return file ? file->text() : std::string();
}

void ReadEntries(benchmark::State& state) {
    const std::string text = TurkishFile();
    const auto chunk = static_cast<std::size_t>(state.range(0));
    std::size_t entries = 0;
    for (auto _ : state) {
        XmlPullReader reader(text, "Lang_tr", chunk);
        while (reader.ReadToFollowing("entry")) {
            benchmark::DoNotOptimize(reader.FirstAttributeValue());
            benchmark::DoNotOptimize(reader.ReadElementText());
            ++entries;
        }
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(entries));
}
BENCHMARK(ReadEntries)->Arg(1)->Arg(4096)->ArgName("chunk")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crusher
