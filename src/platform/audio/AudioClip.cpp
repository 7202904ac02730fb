#include "audio/AudioClip.h"

#include <SDL.h>

#include "io/Resources.h"

namespace crusher {

Ref<AudioClip> AudioClip::Load(std::string_view path) {
    return Resources::LoadFile<AudioClip>(path, {".wav", ".ogg", ".mp3"});
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file,
                                               const std::string& displayName) {
    float length = 0.0f;
    if (file.extension() == ".wav") {
        SDL_AudioSpec format;
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        if (!SDL_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1, &format, &samples, &bytes)) {
            throw LoadError(displayName, "", std::string("not a readable WAV file (") + SDL_GetError() + ")");
        }
        const unsigned frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8u * format.channels;
        if (frameBytes > 0 && format.freq > 0) {
            length = static_cast<float>(static_cast<double>(bytes) / frameBytes / format.freq);
        }
        SDL_FreeWAV(samples);
    }
    return std::make_unique<AudioClip>(file.stem().string(), length, file);
}

std::string Codec<Ref<AudioClip>>::Parse(const Json& json, LoadContext& context) {
    if (json.is_null()) return {};
    if (!json.is_string()) context.Fail("expected the path of a sound, found " + JsonKindName(json));
    std::string path = json.get<std::string>();
    if (!AudioClip::Load(path))
        context.Fail("there is no readable sound \"" + path + "\" (.wav, .ogg or .mp3)");
    return path;
}

}  // namespace crusher
