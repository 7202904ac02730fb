#pragma once
// Saves a screenshot once a second as Test/test<N>.png in the player's profile folder, for making
// recordings. The picture is read back from the graphics device asynchronously and handed to a worker
// that encodes and writes it, so a capture never stalls a frame.

#include <filesystem>
#include <memory>

#include "core/Behaviour.h"

namespace crusher {

template <class T>
class TypeBuilder;
class CaptureWriter;

class AsyncCapture : public Behaviour {
  public:
    static constexpr float kInterval = 1.0f;

    // The number of the next file.
    int iterator = 0;

    // Test/ in the profile folder: captures never land outside it, whatever the working directory.
    static std::filesystem::path Folder();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Asks the drawing back end for the screen now (the routine does this once a second).
    void Capture();
    // For tests and tools: blocks until every capture handed over so far is on disk.
    void WaitForWrites();

    static void Reflect(TypeBuilder<AsyncCapture>& type);

  private:
    TimedRoutine CaptureLoop();
    std::shared_ptr<CaptureWriter> writer_;
};

}  // namespace crusher
