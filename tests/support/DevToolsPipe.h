#pragma once
// Chromium's DevTools protocol over the pipes it opens with --remote-debugging-pipe (it reads commands on
// its file descriptor 3 and answers on 4; each message is JSON ended by a NUL byte). Tests use it to touch,
// click and ask a page as a player's browser would, without a display or a network port.

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

namespace crusher::test {

class DevToolsPipe {
  public:
    // Takes the test's ends of the two pipes: the one Chromium reads, the one it writes.
    DevToolsPipe(int toBrowser, int fromBrowser);
    ~DevToolsPipe();
    DevToolsPipe(const DevToolsPipe&) = delete;
    DevToolsPipe& operator=(const DevToolsPipe&) = delete;

    // Sends a command (to a page's session, when given) and waits for its answer; events on the way are
    // dropped. Throws std::runtime_error with the browser's error, or when no answer comes in time.
    nlohmann::json Call(const std::string& method, const nlohmann::json& params = nlohmann::json::object(),
                        const std::string& session = {},
                        std::chrono::milliseconds patience = std::chrono::seconds(30));
    // Attaches to the browser's first page, once it has one; the session for Call.
    std::string AttachToPage(std::chrono::milliseconds patience = std::chrono::seconds(30));
    // The value of a JavaScript expression in the page (JSON-serialisable values only).
    nlohmann::json Evaluate(const std::string& session, const std::string& expression);

  private:
    nlohmann::json Receive(std::chrono::steady_clock::time_point deadline);

    int to_ = -1;
    int from_ = -1;
    int nextId_ = 0;
    std::string pending_;
};

}  // namespace crusher::test
