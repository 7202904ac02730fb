#pragma once
// A sound as an asset: loaded by resource path ("Audio/Click" is resources/Audio/Click.wav, .ogg or
// .mp3), cached like every asset. Headless, a clip is its name and length; the mixer back end decodes
// the file when it plays it. The length is read from WAV files and is 0 (unknown) for the others.

#include <filesystem>
#include <memory>
#include <string>

#include "core/FieldCodec.h"
#include "io/Asset.h"

namespace crusher {

class AudioClip : public Asset {
  public:
    AudioClip(std::string clipName, float length, std::filesystem::path file = {})
        : length_(length), file_(std::move(file)) {
        name(std::move(clipName));
    }

    // Seconds; 0 when not known.
    float length() const { return length_; }
    const std::filesystem::path& file() const { return file_; }

    // Empty when there is no such file or it cannot be read (logged with the file's name).
    static Ref<AudioClip> Load(std::string_view path);
    // Throws LoadError naming `displayName` for a damaged file.
    static std::unique_ptr<AudioClip> FromFile(const std::filesystem::path& file,
                                               const std::string& displayName);

  private:
    float length_;
    std::filesystem::path file_;
};

// A clip in files is its resource path, which must exist when the file is read.
template <>
struct Codec<Ref<AudioClip>> {
    using Prepared = std::string;
    static Prepared Parse(const Json& json, LoadContext& context);
    static void Apply(Ref<AudioClip>& out, const Prepared& path, const BuildContext&) {
        out = path.empty() ? Ref<AudioClip>() : AudioClip::Load(path);
    }
};

}  // namespace crusher
