#include "audio/WebAudio.h"

#include <emscripten/emscripten.h>

#include "io/Log.h"
#include "io/Resources.h"

namespace crusher {

namespace {
constexpr const char* kTag = "#Audio: ";

// The page's half: the context, the decoded clips and the playing voices live in Module.crusherAudio.
// clang-format off
EM_JS(int, web_audio_open, (), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    const context = new Context();
    const master = context.createGain();
    master.connect(context.destination);
    Module.crusherAudio = {context, master, clips: new Map(), voices: new Map(), started: 0};
    const resume = () => {
        if (context.state !== "suspended" || Module.crusherAudio.hidden) return;
        context.resume();
    };
    for (const type of ["pointerdown", "touchstart", "keydown"])
        document.addEventListener(type, resume, {capture: true, passive: true});
    return 1;
});

EM_JS(void, web_audio_close, (), {
    const audio = Module.crusherAudio;
    if (!audio) return;
    audio.context.close();
    delete Module.crusherAudio;
});

// Decodes a file of the packed resources; plays wait for it (the first play of a clip starts a little late).
EM_JS(void, web_audio_load, (int clip, const char* file), {
    const audio = Module.crusherAudio;
    const bytes = FS.readFile(UTF8ToString(file));
    audio.clips.set(clip, audio.context.decodeAudioData(bytes.buffer).catch((error) => {
        console.error("#Audio: " + UTF8ToString(file) + ": cannot decode (" + error + ")");
        return null;
    }));
});

EM_JS(void, web_audio_play, (int clip, double source, float volume, float pitch, int loop, int oneShot), {
    const audio = Module.crusherAudio;
    const decoding = audio.clips.get(clip);
    if (!decoding) return;
    // A main sound asked for later replaces this one, even while its clip is still decoding.
    const ticket = {};
    if (!oneShot) {
        const playing = audio.voices.get(source);
        if (playing && playing.node) playing.node.stop();
        audio.voices.set(source, ticket);
    }
    decoding.then((buffer) => {
        if (!buffer || (!oneShot && audio.voices.get(source) !== ticket)) return;
        const node = audio.context.createBufferSource();
        node.buffer = buffer;
        node.loop = !!loop;
        node.playbackRate.value = pitch;
        const gain = audio.context.createGain();
        gain.gain.value = volume;
        node.connect(gain).connect(audio.master);
        node.start();
        ++audio.started;
        if (!oneShot) {
            ticket.node = node;
            node.onended = () => {
                if (audio.voices.get(source) === ticket) audio.voices.delete(source);
            };
        }
    });
});

EM_JS(void, web_audio_stop, (double source), {
    const audio = Module.crusherAudio;
    const playing = audio.voices.get(source);
    if (!playing) return;
    audio.voices.delete(source);
    if (playing.node) playing.node.stop();
});

EM_JS(void, web_audio_volume, (float volume), {
    Module.crusherAudio.master.gain.value = volume;
});

EM_JS(void, web_audio_suspend, (int suspended), {
    const audio = Module.crusherAudio;
    audio.hidden = !!suspended;
    if (suspended) audio.context.suspend();
    else audio.context.resume();
});
// clang-format on

// A source's handle as one number the page can key on: exact while slots stay below two million.
double KeyOf(HandleId source) {
    return static_cast<double>(source.slot) * 4294967296.0 + source.generation;
}
}  // namespace

std::shared_ptr<WebAudio> WebAudio::Open() {
    if (!web_audio_open()) {
        Log::Error(std::string(kTag) + "this browser has no Web Audio; the game plays without sound");
        return nullptr;
    }
    return std::shared_ptr<WebAudio>(new WebAudio());
}

WebAudio::~WebAudio() {
    web_audio_close();
}

int WebAudio::ClipOf(const std::string& clipPath) {
    if (auto it = clips_.find(clipPath); it != clips_.end()) return it->second;
    int clip = 0;
    if (const auto file = Resources::FileOf(clipPath, {".wav", ".ogg", ".mp3"})) {
        clip = nextClip_++;
        web_audio_load(clip, file->string().c_str());
    } else {
        Log::Error(std::string(kTag) + clipPath + ": no such sound file");
    }
    // A clip that failed is remembered as none, so it is reported once, not at every play.
    clips_.emplace(clipPath, clip);
    return clip;
}

void WebAudio::Play(const AudioPlay& play) {
    const int clip = ClipOf(play.clip);
    if (clip == 0) return;
    web_audio_play(clip, KeyOf(play.source), play.volume, play.pitch, play.loop ? 1 : 0,
                   play.oneShot ? 1 : 0);
}

void WebAudio::Stop(HandleId source) {
    web_audio_stop(KeyOf(source));
}

void WebAudio::SetMasterVolume(float volume) {
    web_audio_volume(volume);
}

void WebAudio::Suspend(bool suspended) {
    web_audio_suspend(suspended ? 1 : 0);
}

}  // namespace crusher
