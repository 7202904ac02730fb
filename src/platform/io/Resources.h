#pragma once
// The resource loader. Paths are relative to the resources folder and carry no extension:
// "Data/Capacity" is resources/Data/Capacity.json. Every load is cached by path (and type), so loading
// an asset again is a hash lookup. The folder is --resources DIR, else resources/ next to the
// executable, else the source tree's.
//
// Typed assets: T derives from Asset and has `static std::unique_ptr<T> FromJson(const Json&, LoadContext&)`,
// which reports problems through the context (file and JSON pointer).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Json.h"
#include "core/LoadContext.h"
#include "core/Ref.h"
#include "core/StringHash.h"
#include "core/TemplateRef.h"
#include "io/Asset.h"

namespace crusher {

class Resources {
  public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // --resources when given, else resources/ next to the executable, else the source tree's.
    static std::filesystem::path Locate(const std::filesystem::path& executable,
                                        const std::filesystem::path& given);

    // A resource path in its one spelling ("Data//./Capacity" is "Data/Capacity"); throws LoadError for a
    // path that is absolute, steps out with "..", or holds a backslash or NUL.
    static std::string Normalise(std::string_view path);
    // The cache key of a template path, with or without its "Templates/" start.
    static std::string TemplateKey(std::string_view path);
    static constexpr std::size_t kMostNestedTemplates = 32;

    // The file a resource path names: the first of the known extensions that exists, or nothing. Throws
    // LoadError for a path that is no resource path (see Normalise).
    static std::optional<std::filesystem::path> FileOf(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions);
    // Reads and parses a JSON file; throws LoadError (the file's resource path, pointer, problem).
    static Json ReadJson(std::string_view path);
    // Parses JSON text read from the file `name`; a syntax error, a number beyond a double's range or
    // nesting deeper than the reader allows throws LoadError naming the JSON pointer where it happened.
    static Json ParseJson(const std::string& text, const std::string& name);

    // A template under Templates/ ("Crushers/Small"); nullptr when there is no such file; throws LoadError
    // when the file is malformed.
    static TemplateRef LoadTemplate(std::string_view path, std::vector<std::string>* loading = nullptr);
    // A scene under Scenes/ ("Main"); throws LoadError when missing or malformed.
    static TemplateRef LoadScene(std::string_view name);

    // A typed JSON asset; empty when missing or malformed. A malformed one is logged with its problem
    // once, and not read again until the cache is cleared.
    template <class T>
    static Ref<T> Load(std::string_view path) {
        if (HasFailed(typeid(T), path)) return {};
        try {
            return LoadOrThrow<T>(path);
        } catch (const LoadError& error) {
            LogLoadError(typeid(T), path, error);
            return {};
        }
    }
    // The load errors of typed assets met since the cache was last cleared, in order (a start-up that
    // met one refuses to play on broken content).
    static std::size_t FailureCount();
    static const LoadError& Failure(std::size_t index);
    // The same, for loads that are part of reading another file (a template naming an asset): empty
    // when missing, and a malformed file throws LoadError naming that file.
    template <class T>
    static Ref<T> LoadOrThrow(std::string_view path) {
        auto& cache = Cache(typeid(T));
        if (auto it = cache.find(path); it != cache.end()) return Ref<T>(static_cast<T*>(it->second.get()));
        if (!FileOf(path, {".json"})) return {};
        const Json json = ReadJson(path);
        LoadContext context(DisplayName(path, ".json"));
        std::unique_ptr<T> asset = T::FromJson(json, context);
        if (!asset) return {};
        T& ref = *asset;
        Store(typeid(T), path, std::move(asset));
        return Ref<T>(ref);
    }
    static Ref<DataAsset> LoadData(std::string_view path) { return Load<DataAsset>(path); }
    // An asset read from a file of another format (sounds, pictures), cached like the JSON ones:
    // T has `static std::unique_ptr<T> FromFile(const std::filesystem::path& file, const std::string& name)`,
    // which throws LoadError for a damaged file. Empty when missing or damaged (a damaged one is logged).
    template <class T>
    static Ref<T> LoadFile(std::string_view path, std::initializer_list<std::string_view> extensions) {
        auto& cache = Cache(typeid(T));
        if (auto it = cache.find(path); it != cache.end()) return Ref<T>(static_cast<T*>(it->second.get()));
        if (HasFailed(typeid(T), path)) return {};
        std::unique_ptr<T> asset;
        try {
            const auto file = FileOf(path, extensions);
            if (!file) return {};
            asset = T::FromFile(*file, DisplayName(path, file->extension().string()));
        } catch (const LoadError& error) {
            LogLoadError(typeid(T), path, error);
            return {};
        }
        if (!asset) return {};
        T& ref = *asset;
        Store(typeid(T), path, std::move(asset));
        return Ref<T>(ref);
    }
    // Any text file (.txt, .xml, .json, .csv); empty when missing.
    static Ref<TextAsset> LoadText(std::string_view path);

    // Drops one asset from the cache (its handles read as empty); the next load reads it again.
    static void Unload(const Asset& asset);
    // Drops every cached asset and template that nothing else holds.
    static void UnloadUnusedAssets();

  private:
    using AssetMap = std::unordered_map<std::string, std::unique_ptr<Asset>, StringHash, std::equal_to<>>;
    static AssetMap& Cache(const std::type_info& type);
    static void Store(const std::type_info& type, std::string_view path, std::unique_ptr<Asset> asset);
    static std::string DisplayName(std::string_view path, std::string_view extension);
    // Logs a load error unless this asset's was logged already; false when it was.
    static bool LogLoadError(const std::type_info& type, std::string_view path, const LoadError& error);
    static bool HasFailed(const std::type_info& type, std::string_view path);
    static std::vector<std::pair<std::string, LoadError>>& Failures();
};

}  // namespace crusher
