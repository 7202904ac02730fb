/*
 * Plays AudioPlay requests on a fixed pool of SDL_mixer channels. Play fetches the decoded chunk
 * from a cache keyed by clip path, takes a free channel and, for a main sound, records the channel
 * under its source so that Stop can find it later. One-shots are not recorded and simply run out.
 * Meanwhile the mixer's thread calls PostMix, which shares only the capture state with the other
 * methods, under captureMutex_.
 */
#include "audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "io/Log.h"
#include "io/Resources.h"

namespace crusher {

namespace {
constexpr const char* kTag = "#Audio: ";
constexpr int kMixChannels = 32;

// Slot 3 with generation 2 gives 0x300000002, so a slot used again with a new generation gets a
// different key.
std::uint64_t KeyOf(HandleId id) {
    return (std::uint64_t{id.slot} << 32) | id.generation;
}

// Scales 0..1 to SDL_mixer's 0..128, rounded: 0.5 becomes 64.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Opens the mixer on the given driver ("" lets SDL choose); the error text when it fails.
std::string TryOpen(const std::string& driver) {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(MixerAudio::kFrequency, AUDIO_S16SYS, MixerAudio::kChannels, 1024) != 0) {
        // The text is copied before SDL shuts down, and the subsystem is closed again so that a
        // second try can start on another driver.
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    return {};
}
}  // namespace

std::shared_ptr<MixerAudio> MixerAudio::Open(const std::string& driver) {
    std::string error = TryOpen(driver);
    if (!error.empty() && driver != "dummy") {
        Log::Info(std::string(kTag) + "no sound device (" + error + "); playing silently");
        error = TryOpen("dummy");
    }
    if (!error.empty()) {
        Log::Error(std::string(kTag) + "the mixer cannot start (" + error + ")");
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<MixerAudio> audio(new MixerAudio());
    const char* name = SDL_GetCurrentAudioDriver();
    audio->driver_ = name ? name : "";
    Mix_AllocateChannels(kMixChannels);
    // The mixer holds a plain pointer to the object, which the destructor must withdraw.
    Mix_SetPostMix(&MixerAudio::PostMix, audio.get());
    return audio;
}

MixerAudio::~MixerAudio() {
    // The order matters: the callback goes first, so the mixer's thread cannot enter a dying
    // object, and the channels halt before the chunks they play are freed. The last call balances
    // the start in TryOpen.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkOf(const std::string& clipPath) {
    if (auto it = chunks_.find(clipPath); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (const auto file = Resources::FileOf(clipPath, {".wav", ".ogg", ".mp3"})) {
        chunk = Mix_LoadWAV(file->string().c_str());
        if (!chunk)
            Log::Error(std::string(kTag) + file->string() + ": cannot decode (" + Mix_GetError() + ")");
    } else {
        Log::Error(std::string(kTag) + clipPath + ": no such sound file");
    }
    // A clip that failed is remembered as none, so it is reported once, not at every play.
    chunks_.emplace(clipPath, chunk);
    return chunk;
}

void MixerAudio::Play(const AudioPlay& play) {
    Mix_Chunk* chunk = ChunkOf(play.clip);
    if (!chunk) return;
    const std::uint64_t key = KeyOf(play.source);
    // Comes before the search for a channel, so the source's old one can be reused even when the
    // rest are busy.
    if (!play.oneShot) Stop(play.source);
    const int channel = Mix_PlayChannel(-1, chunk, play.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    // A channel keeps its volume from the sound before, so each new sound sets its own.
    Mix_Volume(channel, MixVolume(play.volume));
    if (!play.oneShot) mainVoice_[key] = {channel, chunk};
}

void MixerAudio::Stop(HandleId source) {
    const auto it = mainVoice_.find(KeyOf(source));
    if (it == mainVoice_.end()) return;
    // The channel may have finished and been taken by another sound since.
    const Voice voice = it->second;
    mainVoice_.erase(it);
    // Both tests are needed, since a finished channel still reports its last chunk.
    if (Mix_Playing(voice.channel) && Mix_GetChunk(voice.channel) == voice.chunk)
        Mix_HaltChannel(voice.channel);
}

void MixerAudio::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume));
}

void MixerAudio::StartCapture() {
    std::lock_guard lock(captureMutex_);
    capturing_ = true;
    captured_.clear();
}

std::vector<std::int16_t> MixerAudio::TakeCapture() {
    std::lock_guard lock(captureMutex_);
    // Leaves an empty buffer and capture switched on, so the next take continues where this one
    // ended.
    return std::exchange(captured_, {});
}

int MixerAudio::playingCount() const {
    return Mix_Playing(-1);
}

void MixerAudio::PostMix(void* self, std::uint8_t* stream, int length) {
    auto& audio = *static_cast<MixerAudio*>(self);
    std::lock_guard lock(audio.captureMutex_);
    if (!audio.capturing_) return;
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    // The length is in bytes: 4096 of them are 2048 samples, 1024 for each side.
    audio.captured_.insert(audio.captured_.end(), samples,
                           samples + static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

}  // namespace crusher
