#pragma once
// The platform log: an information and an error channel. Lines are written exactly as given, one per
// call, to standard error and optionally to a file. Tests capture lines with LogCapture.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace crusher {

enum class LogChannel { Info, Error };

struct LogLine {
    LogChannel channel;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogChannel channel, std::string_view line);

    // Also append every line to `path` (created or appended to); an empty path stops that.
    static bool SetFile(const std::filesystem::path& path);
    // Standard error gets the lines unless muted (the headless runner mutes information lines with --quiet).
    static void SetConsole(bool info, bool error);

    static std::size_t errorCount();
};

// Collects every line written while it lives (nested captures each see every line).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Standard error stays quiet while a capture is active unless asked otherwise.
    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> infos() const;
    std::vector<std::string> errors() const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace crusher
