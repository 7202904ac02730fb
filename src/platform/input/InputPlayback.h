#pragma once
// Plays back what an InputRecorder recorded.

#include <cstdint>
#include <memory>
#include <vector>

#include "input/InputRecorder.h"

namespace crusher {

// Delivers recorded events at the frames they were recorded in (or at the first poll after, should a
// frame not poll). Nothing else reaches the game.
class InputPlayback : public InputBackend {
  public:
    explicit InputPlayback(std::vector<RecordedInput> events);
    static std::shared_ptr<InputPlayback> Install(std::vector<RecordedInput> events);

    void Poll(std::vector<InputEvent>& events) override;
    void SetFrame(std::int64_t frame) { frame_ = frame; }
    // Events not delivered yet.
    std::size_t remaining() const { return events_.size() - next_; }

  private:
    std::vector<RecordedInput> events_;
    std::size_t next_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace crusher
