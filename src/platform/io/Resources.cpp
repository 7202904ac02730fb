/*
 * Turns resource paths into files under one root folder and keeps what was loaded in process-wide
 * caches. A path is normalised, matched to a file, then read and parsed. The cache owns assets,
 * kept apart by type, while templates are shared with their users by reference count. Problems
 * travel as LoadError: the JSON and template loaders throw it, whereas LoadText logs it and
 * returns an empty handle, and the failure list keeps one path from being logged twice for the
 * same type. The caches and the list are not locked.
 */
#include "io/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/Template.h"
#include "io/JsonPointerTracker.h"
#include "io/Log.h"

namespace crusher {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = CRUSHER_SOURCE_RESOURCES;
    return root;
}

// The outer key is the asset's type, so one path can be cached as several types. Each asset sits
// behind a unique_ptr and keeps its address when a map grows.
std::unordered_map<std::type_index,
                   std::unordered_map<std::string, std::unique_ptr<Asset>, StringHash, std::equal_to<>>>&
AllCaches() {
    static std::unordered_map<
        std::type_index, std::unordered_map<std::string, std::unique_ptr<Asset>, StringHash, std::equal_to<>>>
        caches;
    return caches;
}

std::unordered_map<std::string, TemplateRef, StringHash, std::equal_to<>>& TemplateCache() {
    static std::unordered_map<std::string, TemplateRef, StringHash, std::equal_to<>> cache;
    return cache;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
    UnloadUnusedAssets();
}

const std::filesystem::path& Resources::Root() {
    return RootPath();
}

std::filesystem::path Resources::Locate(const std::filesystem::path& executable,
                                        const std::filesystem::path& given) {
    if (!given.empty()) return given;
    std::error_code error;
    // Symbolic links are resolved, so a linked executable finds the folder beside the real one. On
    // failure the path comes back empty and `beside` would be relative, hence the test of `error`
    // first.
    const auto beside = std::filesystem::weakly_canonical(executable, error).parent_path() / "resources";
    if (!error && std::filesystem::is_directory(beside, error)) return beside;
    return CRUSHER_SOURCE_RESOURCES;
}

std::string Resources::Normalise(std::string_view path) {
    // Resource paths name files inside the resources folder: relative, "/"-separated, without "." or ".."
    // steps (content and the command line must not reach other files through them).
    std::string normal;
    std::size_t start = 0;
    const auto refuse = [&](const std::string& why) {
        throw LoadError(std::string(path), "", "not a resource path: " + why);
    };
    if (path.empty()) refuse("it is empty");
    if (path.front() == '/') refuse("it starts at the file system's root");
    // "a//./b" gives the steps "a", "", "." and "b" and becomes "a/b", so different spellings
    // share one result.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view step = path.substr(start, end - start);
        // Refused rather than resolved: even "a/../b", which would stay inside the folder, throws.
        if (step == "..") refuse("it leaves the resources folder");
        if (step.find('\\') != std::string_view::npos || step.find('\0') != std::string_view::npos)
            refuse("it holds a backslash or a NUL");
        if (!step.empty() && step != ".") {
            if (!normal.empty()) normal += '/';
            normal += step;
        }
        start = end + 1;
    }
    // Paths such as "." or "./" end here, since all their steps were dropped.
    if (normal.empty()) refuse("it names the resources folder itself");
    return normal;
}

std::optional<std::filesystem::path> Resources::FileOf(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) {
    const std::filesystem::path base = Root() / std::filesystem::path(Normalise(path));
    std::error_code error;
    // Extensions are appended, not swapped, and tried in the given order: "a.b" with ".json" looks
    // for "a.b" and then "a.b.json". A name without an extension is never tried bare.
    if (base.has_extension() && std::filesystem::is_regular_file(base, error)) return base;
    for (auto extension : extensions) {
        std::filesystem::path file = base;
        file += std::string(extension);
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

std::string Resources::DisplayName(std::string_view path, std::string_view extension) {
    std::string name(path);
    if (!std::filesystem::path(name).has_extension()) name += extension;
    return name;
}

bool Resources::LogLoadError(const std::type_info& type, std::string_view path, const LoadError& error) {
    auto& failed = Failures();
    // The type is part of the key because a path may fail as one type and load as another.
    // HasFailed builds the same key, so the two must change together.
    const std::string key = std::string(type.name()) + "|" + std::string(path);
    for (const auto& [known, _] : failed) {
        if (known == key) return false;
    }
    failed.emplace_back(key, error);
    Log::Error(error.what());
    return true;
}

std::vector<std::pair<std::string, LoadError>>& Resources::Failures() {
    static std::vector<std::pair<std::string, LoadError>> failures;
    return failures;
}

std::size_t Resources::FailureCount() {
    return Failures().size();
}

const LoadError& Resources::Failure(std::size_t index) {
    // at() throws std::out_of_range for a bad index. The reference holds only until another
    // failure is added or the list is cleared.
    return Failures().at(index).second;
}

bool Resources::HasFailed(const std::type_info& type, std::string_view path) {
    const std::string key = std::string(type.name()) + "|" + std::string(path);
    for (const auto& [known, _] : Failures()) {
        if (known == key) return true;
    }
    return false;
}

Json Resources::ReadJson(std::string_view path) {
    const std::string name = DisplayName(path, ".json");
    const auto file = FileOf(path, {".json"});
    if (!file) throw LoadError(name, "", "the file does not exist under " + Root().string());
    const auto text = ReadFile(*file);
    if (!text) throw LoadError(name, "", "the file cannot be read");
    return ParseJson(*text, name);
}

Json Resources::ParseJson(const std::string& text, const std::string& name) {
    JsonPointerTracker tracker;
    try {
        // Returning true keeps every value; the callback is there so that the tracker can say
        // which JSON pointer an error belongs to.
        return Json::parse(text, [&tracker](int, Json::parse_event_t event, Json& parsed) {
            tracker.Follow(event, parsed);
            return true;
        });
    } catch (const Json::exception& error) {
        // Asked before the kind of the error, so that too deep nesting gets its own message and
        // not one of the two below.
        if (tracker.tooDeep()) throw LoadError(name, tracker.pointer(), tracker.problem());
        // nlohmann reports the byte offset of a syntax error; turn it into a line and column for people.
        std::size_t line = 1, column = 1;
        const auto* syntax = dynamic_cast<const Json::parse_error*>(&error);
        const std::size_t at = syntax ? syntax->byte : 0;
        for (std::size_t i = 0; i + 1 < at && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        if (!syntax) {
            // A number beyond the range of a double (406) and the like: the value at the pointer.
            throw LoadError(name, tracker.pointer(), "a number out of range");
        }
        throw LoadError(
            name, tracker.pointer(),
            "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
    }
}

std::string Resources::TemplateKey(std::string_view path) {
    std::string key = Normalise(path);
    // "a" and "Templates/a" become the same key, so either name finds the same cache entry.
    if (!key.starts_with("Templates/")) key = "Templates/" + key;
    return key;
}

TemplateRef Resources::LoadTemplate(std::string_view path, std::vector<std::string>* loading) {
    const std::string key = TemplateKey(path);
    auto& cache = TemplateCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // A missing template gives null instead of an exception, and that is not cached, so a file
    // added later is found.
    if (!FileOf(key, {".json"})) return nullptr;
    std::vector<std::string> open;
    if (!loading) loading = &open;
    // The chain holds the keys still being parsed, outermost first. If a contains b and b contains
    // a, it is a, b when a comes again, and this throws instead of recursing endlessly. Finished
    // templates are popped, so using one twice side by side is fine.
    if (std::find(loading->begin(), loading->end(), key) != loading->end())
        throw LoadError(DisplayName(key, ".json"), "", "the template contains itself");
    if (loading->size() >= kMostNestedTemplates) {
        throw LoadError(DisplayName(key, ".json"), "",
                        "templates nest more than " + std::to_string(kMostNestedTemplates) + " deep");
    }
    loading->push_back(key);
    TemplateRef parsed;
    try {
        parsed = Template::Parse(ReadJson(key), DisplayName(key, ".json"), loading);
    } catch (...) {
        // The chain may belong to the caller, so the key must come off on failure too, or a later
        // load would be taken for a cycle.
        loading->pop_back();
        throw;
    }
    loading->pop_back();
    cache.emplace(key, parsed);
    return parsed;
}

TemplateRef Resources::LoadScene(std::string_view name) {
    // The prefix keeps scenes and templates apart in the one cache they share. Unlike
    // LoadTemplate, a missing file throws here, from ReadJson.
    std::string key = "Scenes/" + Normalise(name);
    auto& cache = TemplateCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::vector<std::string> loading;
    TemplateRef parsed = Template::Parse(ReadJson(key), DisplayName(key, ".json"), &loading);
    cache.emplace(std::move(key), parsed);
    return parsed;
}

Ref<TextAsset> Resources::LoadText(std::string_view path) {
    auto& cache = Cache(typeid(TextAsset));
    if (auto it = cache.find(path); it != cache.end())
        return Ref<TextAsset>(static_cast<TextAsset*>(it->second.get()));
    std::optional<std::filesystem::path> file;
    try {
        file = FileOf(path, {".txt", ".xml", ".json", ".csv"});
    } catch (const LoadError& error) {
        LogLoadError(typeid(TextAsset), path, error);
        return {};
    }
    // A missing or unreadable file gives an empty handle without a log line; only a path that
    // Normalise refuses is logged.
    if (!file) return {};
    auto text = ReadFile(*file);
    if (!text) return {};
    auto asset = std::make_unique<TextAsset>(std::move(*text));
    // Taken before the move, which empties `asset` but leaves the object at its address.
    TextAsset& ref = *asset;
    Store(typeid(TextAsset), path, std::move(asset));
    return Ref<TextAsset>(ref);
}

Resources::AssetMap& Resources::Cache(const std::type_info& type) {
    return AllCaches()[std::type_index(type)];
}

void Resources::Store(const std::type_info& type, std::string_view path, std::unique_ptr<Asset> asset) {
    asset->path_ = std::string(path);
    // An asset already stored under this type and path is destroyed by the assignment.
    Cache(type).insert_or_assign(std::string(path), std::move(asset));
}

void Resources::Unload(const Asset& asset) {
    for (auto& [type, cache] : AllCaches()) {
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            // Matched by address, not by path. The return must follow the erase, which makes the
            // iterator invalid.
            if (it->second.get() == &asset) {
                cache.erase(it);
                return;
            }
        }
    }
}

void Resources::UnloadUnusedAssets() {
    // Assets are reached through handles only, so every cached one can go; holders load it again.
    AllCaches().clear();
    Failures().clear();
    // A count of 1 means that only the cache holds the template. One still in use stays, so later
    // loads share it.
    std::erase_if(TemplateCache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace crusher
