#pragma once
// Encodes captured pictures as PNG and writes them on a worker thread, so a capture costs the frame only
// a hand-over. Files are "test" + number + ".png" in one folder, numbered from 0 in the order the pictures
// arrive; a number is used up only by a file that was written, so after a failed write the next picture
// takes the same number. At most kMaxPending pictures wait: a slower disk drops captures rather than
// piling up screen-sized buffers.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/Texture.h"

namespace crusher {

class CaptureWriter {
  public:
    static constexpr std::size_t kMaxPending = 2;

    explicit CaptureWriter(std::filesystem::path folder);
    // Writes what is still waiting, then stops the worker; problems left are logged.
    ~CaptureWriter();
    CaptureWriter(const CaptureWriter&) = delete;
    CaptureWriter& operator=(const CaptureWriter&) = delete;

    // Hands a picture (bottom row first) to the worker; false when it was dropped because the worker is
    // behind.
    bool Submit(TextureRef picture);
    // Logs, on the calling (main) thread, what went wrong on the worker since the last call.
    void ReportProblems();
    // Blocks until everything submitted is written or failed.
    void WaitIdle();

    const std::filesystem::path& folder() const { return folder_; }
    // The number of the next file.
    int nextNumber() const { return next_.load(); }

  private:
    void Run();
    bool WriteOne(const Texture& picture);

    std::filesystem::path folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<TextureRef> queue_;
    std::vector<std::string> problems_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<int> next_{0};
    std::thread worker_;
};

}  // namespace crusher
