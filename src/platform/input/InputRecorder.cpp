#include "input/InputRecorder.h"

#include "input/Input.h"

namespace crusher {

InputRecorder::InputRecorder(std::shared_ptr<InputBackend> inner) : inner_(std::move(inner)) {}

std::shared_ptr<InputRecorder> InputRecorder::Install() {
    auto recorder = std::make_shared<InputRecorder>(Input::sharedBackend());
    Input::SetBackend(recorder);
    return recorder;
}

void InputRecorder::Poll(std::vector<InputEvent>& events) {
    if (!inner_) return;
    const std::size_t first = events.size();
    inner_->Poll(events);
    for (std::size_t i = first; i < events.size(); ++i) recorded_.push_back({frame_, events[i]});
}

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
