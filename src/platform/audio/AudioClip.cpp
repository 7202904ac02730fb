/*
 * Turns sound files into AudioClip assets and reads clip paths from JSON. FromFile measures a .wav
 * by walking its chunks up to the sound data and gives other extensions length 0, which
 * AudioSource::isPlaying treats as having no known end. Reading a field takes two steps: Parse
 * loads the clip at once, so a bad path fails there, but hands on only the path, from which Apply
 * loads the Ref.
 */
#include "audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "io/Resources.h"

namespace crusher {

namespace {

// Goes from the last byte to the first, so the last ends up highest: 44 AC 00 00 (hex) gives
// 0xAC44 = 44100. More than 4 bytes would not fit the result.
std::uint32_t LittleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// Seconds of sound in a WAV file, from its RIFF chunks (no decoding, no audio library, so every build
// reads it alike); throws when the file is no WAV.
float WavLength(const std::filesystem::path& file, const std::string& displayName) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE")
        throw LoadError(displayName, "", "not a readable WAV file (no RIFF/WAVE header)");
    std::uint32_t byteRate = 0;
    while (in) {
        std::array<unsigned char, 8> chunk{};
        if (!in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) break;
        const std::string id(chunk.begin(), chunk.begin() + 4);
        const std::uint32_t size = LittleEndian(chunk.data() + 4, 4);
        // The byte rate sits 8 bytes into the format, so a chunk shorter than 16 is passed over
        // like an unknown one.
        if (id == "fmt " && size >= 16) {
            std::array<unsigned char, 16> format{};
            in.read(reinterpret_cast<char*>(format.data()), format.size());
            byteRate = LittleEndian(format.data() + 8, 4);
            // Skips what follows the 16 bytes already read: 2 more for a size of 18, none for 16.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            if (byteRate == 0)
                throw LoadError(displayName, "", "not a readable WAV file (data before format)");
            // Only the header's size is used, the samples are not read: 88200 bytes at 176400 per
            // second are 0.5 seconds.
            return static_cast<float>(static_cast<double>(size) / byteRate);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to an even size
        }
    }
    throw LoadError(displayName, "", "not a readable WAV file (no data chunk)");
}

}  // namespace

Ref<AudioClip> AudioClip::Load(std::string_view path) {
    return Resources::LoadFile<AudioClip>(path, {".wav", ".ogg", ".mp3"});
}

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file,
                                               const std::string& displayName) {
    const float length = file.extension() == ".wav" ? WavLength(file, displayName) : 0.0f;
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
