#include "io/Resources.h"

#include <fstream>
#include <sstream>

#include "core/Template.h"
#include "io/Log.h"

namespace crusher {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = CRUSHER_SOURCE_RESOURCES;
    return root;
}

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
    const auto beside = std::filesystem::weakly_canonical(executable, error).parent_path() / "resources";
    if (!error && std::filesystem::is_directory(beside, error)) return beside;
    return CRUSHER_SOURCE_RESOURCES;
}

std::optional<std::filesystem::path> Resources::FileOf(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) {
    const std::filesystem::path base = Root() / std::filesystem::path(std::string(path));
    std::error_code error;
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

void Resources::LogLoadError(const LoadError& error) {
    Log::Error(error.what());
}

Json Resources::ReadJson(std::string_view path) {
    const std::string name = DisplayName(path, ".json");
    const auto file = FileOf(path, {".json"});
    if (!file) throw LoadError(name, "", "the file does not exist under " + Root().string());
    const auto text = ReadFile(*file);
    if (!text) throw LoadError(name, "", "the file cannot be read");
    try {
        return Json::parse(*text);
    } catch (const Json::parse_error& error) {
        // nlohmann reports the byte offset; turn it into a line and column for people.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < error.byte && i < text->size(); ++i) {
            if ((*text)[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw LoadError(
            name, "",
            "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
    }
}

TemplateRef Resources::LoadTemplate(std::string_view path, std::vector<std::string>* loading) {
    std::string_view relative = path;
    if (relative.starts_with("Templates/")) relative.remove_prefix(10);
    auto& cache = TemplateCache();
    const std::string key = "Templates/" + std::string(relative);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (!FileOf(key, {".json"})) return nullptr;
    std::vector<std::string> open;
    if (!loading) loading = &open;
    loading->push_back(std::string(relative));
    TemplateRef parsed;
    try {
        parsed = Template::Parse(ReadJson(key), DisplayName(key, ".json"), loading);
    } catch (...) {
        loading->pop_back();
        throw;
    }
    loading->pop_back();
    cache.emplace(key, parsed);
    return parsed;
}

TemplateRef Resources::LoadScene(std::string_view name) {
    std::string key = "Scenes/" + std::string(name);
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
    const auto file = FileOf(path, {".txt", ".xml", ".json", ".csv"});
    if (!file) return {};
    auto text = ReadFile(*file);
    if (!text) return {};
    auto asset = std::make_unique<TextAsset>(std::move(*text));
    TextAsset& ref = *asset;
    Store(typeid(TextAsset), path, std::move(asset));
    return Ref<TextAsset>(ref);
}

Resources::AssetMap& Resources::Cache(const std::type_info& type) {
    return AllCaches()[std::type_index(type)];
}

void Resources::Store(const std::type_info& type, std::string_view path, std::unique_ptr<Asset> asset) {
    asset->path_ = std::string(path);
    Cache(type).insert_or_assign(std::string(path), std::move(asset));
}

void Resources::Unload(const Asset& asset) {
    for (auto& [type, cache] : AllCaches()) {
        for (auto it = cache.begin(); it != cache.end(); ++it) {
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
    std::erase_if(TemplateCache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace crusher
