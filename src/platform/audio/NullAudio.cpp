/*
 * Install returns the recorder it makes current, so the caller can inspect it; CountOf counts the
 * recorded plays whose clip path matches exactly.
 */
#include "audio/NullAudio.h"

#include <algorithm>

namespace crusher {

std::shared_ptr<NullAudio> NullAudio::Install() {
    auto audio = std::make_shared<NullAudio>();
    AudioBackend::Use(audio);
    return audio;
}

int NullAudio::CountOf(std::string_view clipPath) const {
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const AudioPlay& play) { return play.clip == clipPath; }));
}

}  // namespace crusher
