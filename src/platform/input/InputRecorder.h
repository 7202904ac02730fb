#pragma once
// Records what an input back end delivers, with the frame each poll happened in, and passes it on
// unchanged. Installed around whatever back end is in place (the window's devices, a script), so a
// session can be played back later by InputPlayback.
//
// Input polls lazily, at the first query of a frame, so the frame of the poll is the frame the game saw
// the events in; replaying them at the same frames reproduces the session. Frames are counted by the
// session (SetFrame), not by the scene, whose count starts again when the scene reloads.

#include <cstdint>
#include <memory>
#include <vector>

#include "input/InputBackend.h"

namespace crusher {

struct RecordedInput {
    std::int64_t frame = 0;  // the scene's frame count when the event was delivered
    InputEvent event;
};

class InputRecorder : public InputBackend {
  public:
    // `inner` may be null: then the recorder delivers (and records) nothing.
    explicit InputRecorder(std::shared_ptr<InputBackend> inner);
    // A recorder around Input's current back end, made Input's back end.
    static std::shared_ptr<InputRecorder> Install();

    void Poll(std::vector<InputEvent>& events) override;
    // The session's frame about to run.
    void SetFrame(std::int64_t frame) { frame_ = frame; }

    const std::vector<RecordedInput>& recorded() const { return recorded_; }
    const std::shared_ptr<InputBackend>& inner() const { return inner_; }

  private:
    std::shared_ptr<InputBackend> inner_;
    std::vector<RecordedInput> recorded_;
    std::int64_t frame_ = 0;
};

}  // namespace crusher
