/*
 * Passes each line to the live captures, to standard error and to an optional file, in that order.
 * Info and Error both go through Write, which works on one state shared by the whole process. A
 * LogCapture registers itself there for as long as it lives, and while one is registered standard
 * error stays silent but the file still gets its lines.
 */
#include "io/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace crusher {

namespace {
struct LogState {
    std::ofstream file;
    bool consoleInfo = true;
    bool consoleError = true;
    std::size_t errors = 0;
    std::vector<LogCapture*> captures;
};
// Built on first use, so logging also works from another file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Info(std::string_view line) {
    Write(LogChannel::Info, line);
}
void Log::Error(std::string_view line) {
    Write(LogChannel::Error, line);
}

void Log::Write(LogChannel channel, std::string_view line) {
    LogState& state = State();
    // Counted before any output is chosen, so muted and captured errors count too.
    if (channel == LogChannel::Error) ++state.errors;
    for (LogCapture* capture : state.captures) capture->lines_.push_back({channel, std::string(line)});
    const bool console =
        state.captures.empty() && (channel == LogChannel::Error ? state.consoleError : state.consoleInfo);
    if (console) {
        std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
        std::cerr.put('\n');
    }
    if (state.file.is_open()) {
        state.file.write(line.data(), static_cast<std::streamsize>(line.size()));
        state.file.put('\n');
        // Flushed per line, so lines already logged are not left in the stream's buffer if the
        // process dies.
        state.file.flush();
    }
}

bool Log::SetFile(const std::filesystem::path& path) {
    LogState& state = State();
    // Opening a stream that is already open fails, so the old file is closed first. If the new one
    // cannot be opened, file logging stays off.
    if (state.file.is_open()) state.file.close();
    if (path.empty()) return true;
    state.file.open(path, std::ios::app);
    return state.file.is_open();
}

void Log::SetConsole(bool info, bool error) {
    State().consoleInfo = info;
    State().consoleError = error;
}

std::size_t Log::errorCount() {
    return State().errors;
}

LogCapture::LogCapture() {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& captures = State().captures;
    // Removed by address rather than popped from the end, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::infos() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        if (line.channel == LogChannel::Info) out.push_back(line.text);
    }
    return out;
}

std::vector<std::string> LogCapture::errors() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        if (line.channel == LogChannel::Error) out.push_back(line.text);
    }
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

}  // namespace crusher
