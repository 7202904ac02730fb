/*
 * Feeds recorded events to Input as their frames come up. Poll stops at the first event of a later
 * frame, so the list must be in frame order.
 */
#include "input/InputPlayback.h"

#include "input/Input.h"

namespace crusher {

InputPlayback::InputPlayback(std::vector<RecordedInput> events) : events_(std::move(events)) {}

std::shared_ptr<InputPlayback> InputPlayback::Install(std::vector<RecordedInput> events) {
    auto playback = std::make_shared<InputPlayback>(std::move(events));
    Input::SetBackend(playback);
    return playback;
}

void InputPlayback::Poll(std::vector<InputEvent>& events) {
    while (next_ < events_.size() && events_[next_].frame <= frame_) events.push_back(events_[next_++].event);
}

}  // namespace crusher
