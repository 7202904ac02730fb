#pragma once
// Base of loaded resources. The resource cache owns them; holders keep Ref<T>, which reads as empty
// once the cache unloads the asset.

#include <string>

#include "core/Json.h"
#include "core/Object.h"

namespace crusher {

class Asset : public Object {
  public:
    // The resource path it was loaded from ("Data/Capacity").
    const std::string& path() const { return path_; }

  private:
    friend class Resources;
    std::string path_;
};

// A JSON file as loaded, keys in authored order.
class DataAsset : public Asset {
  public:
    explicit DataAsset(Json json) : json_(std::move(json)) {}
    static std::unique_ptr<DataAsset> FromJson(const Json& json, class LoadContext&) {
        return std::make_unique<DataAsset>(json);
    }
    const Json& json() const { return json_; }

  private:
    Json json_;
};

// Any text file.
class TextAsset : public Asset {
  public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace crusher
