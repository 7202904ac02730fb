#pragma once
// Sound through the browser's Web Audio: each clip is read from the packed files and decoded once by the
// browser, each play is a buffer source through its own gain into a master gain. A source's main sound is
// one voice (a new one replaces it), one-shots play alongside. Browsers keep audio silent until the player
// touches the page, so the context is resumed by the first touch, click or key.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "audio/AudioBackend.h"

namespace crusher {

class WebAudio : public AudioBackend {
  public:
    // Null, with one log line, when the browser has no Web Audio.
    static std::shared_ptr<WebAudio> Open();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void Play(const AudioPlay& play) override;
    void Stop(HandleId source) override;
    void SetMasterVolume(float volume) override;
    // A hidden page is silent (browsers play on in background tabs); shown again, it sounds again.
    void Suspend(bool suspended);

  private:
    WebAudio() = default;
    // The clip's number on the page's side; 0 when it has no readable file (reported once).
    int ClipOf(const std::string& clipPath);

    std::map<std::string, int> clips_;
    int nextClip_ = 1;
};

}  // namespace crusher
