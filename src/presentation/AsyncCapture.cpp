/*
 * A routine asks for the screen at the end of a frame, the read-back's callback passes the picture
 * to the shared CaptureWriter, and the writer's worker stores it. Update brings the outcome back
 * to this side, logging the worker's problems and copying the next file number into `iterator`.
 */
#include "presentation/AsyncCapture.h"

#include "core/Application.h"
#include "core/TypeRegistry.h"
#include "io/Log.h"
#include "presentation/CaptureWriter.h"
#include "render/RenderBackend.h"

namespace crusher {

std::filesystem::path AsyncCapture::Folder() {
    return Application::persistentDataPath() / "Test";
}

void AsyncCapture::Start() {
    writer_ = std::make_shared<CaptureWriter>(Folder());
    StartRoutine(CaptureLoop());
}

void AsyncCapture::Update() {
    if (!writer_) return;
    writer_->ReportProblems();
    iterator = writer_->nextNumber();
}

void AsyncCapture::OnDestroy() {
    // Read-backs still on their way hold the writer, which writes them and then stops.
    writer_.reset();
}

TimedRoutine AsyncCapture::CaptureLoop() {
    while (true) {
        co_await WaitForSeconds{kInterval};
        co_await EndOfFrame{};
        Capture();
    }
}

void AsyncCapture::Capture() {
    if (!writer_) return;
    // The callback holds the writer and not `this`, so it can arrive after this behaviour is gone.
    RenderBackend::Current().RequestScreenCapture([writer = writer_](TextureRef picture) {
        if (!picture) {
            Log::Error("GPU readback error detected.");
            return;
        }
        writer->Submit(std::move(picture));
    });
}

void AsyncCapture::WaitForWrites() {
    if (!writer_) return;
    // This covers pictures already submitted; a read-back not yet delivered is not waited for.
    writer_->WaitIdle();
    Update();
}

void AsyncCapture::Reflect(TypeBuilder<AsyncCapture>& type) {
    type.Method("Capture", &AsyncCapture::Capture);
}

}  // namespace crusher
