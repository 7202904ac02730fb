/*
 * Sits between Input and another back end, copying each delivered event with the current frame
 * number.
 */
#include "input/InputRecorder.h"

#include "input/Input.h"

namespace crusher {

InputRecorder::InputRecorder(std::shared_ptr<InputBackend> inner) : inner_(std::move(inner)) {}

std::shared_ptr<InputRecorder> InputRecorder::Install() {
    // The old back end is taken first; SetBackend drops Input's hold on it.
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

}  // namespace crusher
