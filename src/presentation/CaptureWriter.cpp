/*
 * Moves pictures from the submitting thread to one worker through a bounded queue. A single mutex
 * guards the queue, the problem list and both flags, while the file number is atomic so that it
 * can be read without the lock. The worker never logs: it stores its failures as text, and
 * ReportProblems logs them on the thread that calls it.
 */
#include "presentation/CaptureWriter.h"

#include <system_error>

#include "io/Files.h"
#include "io/Log.h"

namespace crusher {

// The thread starts in this initializer list and uses the other members at once, so `worker_` has
// to stay the last member declared.
CaptureWriter::CaptureWriter(std::filesystem::path folder)
    : folder_(std::move(folder)), worker_([this] { Run(); }) {}

CaptureWriter::~CaptureWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    // After the join no new problem can be added, so this last report is complete.
    ReportProblems();
}

bool CaptureWriter::Submit(TextureRef picture) {
    if (!picture) return false;
    {
        std::lock_guard lock(mutex_);
        // The picture being written has already left the queue, so with a limit of 2 up to three
        // can be held at once.
        if (queue_.size() >= kMaxPending) {
            problems_.push_back("AsyncCapture: the writer is behind; a capture was skipped");
            return false;
        }
        queue_.push_back(std::move(picture));
    }
    wake_.notify_one();
    return true;
}

void CaptureWriter::ReportProblems() {
    std::vector<std::string> problems;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out keeps the logging outside the lock, so it does not hold up the
        // worker.
        problems.swap(problems_);
    }
    for (const std::string& problem : problems) Log::Error(problem);
}

void CaptureWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last picture may still be on its way to disk, which
    // `busy_` shows.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void CaptureWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        TextureRef picture = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so WaitIdle cannot see an empty queue and an idle
        // worker while a picture is in hand.
        busy_ = true;
        lock.unlock();
        WriteOne(*picture);
        picture.reset();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

bool CaptureWriter::WriteOne(const Texture& picture) {
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    const std::filesystem::path file = folder_ / ("test" + std::to_string(next_.load()) + ".png");
    std::string problem;
    if (png.empty()) {
        problem = "the picture could not be encoded";
    } else {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (!Files::WriteAllBytes(file, png)) problem = "the file could not be written";
    }
    if (!problem.empty()) {
        std::lock_guard lock(mutex_);
        problems_.push_back("AsyncCapture: " + file.string() + ": " + problem);
        return false;
    }
    next_.fetch_add(1);
    return true;
}

}  // namespace crusher
