/*
 * Sends JSON commands to the browser over one pipe and picks their answers out of the stream on
 * the other. Call numbers a command, writes it, then takes messages from Receive until one carries
 * the same number. AttachToPage and Evaluate are built on Call: the first supplies the session id
 * that the second needs. Failures and timeouts arrive as std::runtime_error.
 */
#include "support/DevToolsPipe.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <thread>

namespace crusher::test {

using nlohmann::json;

DevToolsPipe::DevToolsPipe(int toBrowser, int fromBrowser) : to_(toBrowser), from_(fromBrowser) {}

DevToolsPipe::~DevToolsPipe() {
    if (to_ >= 0) close(to_);
    if (from_ >= 0) close(from_);
}

json DevToolsPipe::Receive(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // One read may bring part of a message or several at once. What follows the NUL stays in
        // pending_ for the next call.
        if (const std::size_t end = pending_.find('\0'); end != std::string::npos) {
            json message = json::parse(pending_.substr(0, end));
            pending_.erase(0, end + 1);
            return message;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("the browser did not answer in time");
        pollfd ready{from_, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        // A timeout goes back to the deadline check, which throws.
        if (polled <= 0) continue;
        std::array<char, 65536> buffer{};
        const ssize_t got = read(from_, buffer.data(), buffer.size());
        if (got <= 0) throw std::runtime_error("the browser closed its DevTools pipe");
        pending_.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

json DevToolsPipe::Call(const std::string& method, const json& params, const std::string& session,
                        std::chrono::milliseconds patience) {
    const int id = ++nextId_;
    json command = {{"id", id}, {"method", method}, {"params", params}};
    if (!session.empty()) command["sessionId"] = session;
    std::string text = command.dump();
    // JSON text escapes control characters, so this NUL cannot be confused with one inside the
    // message.
    text.push_back('\0');
    // A pipe may take just part of a long command, so the loop continues from where the last write
    // stopped.
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t wrote = write(to_, text.data() + sent, text.size() - sent);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) throw std::runtime_error("cannot write to the browser's DevTools pipe");
        sent += static_cast<std::size_t>(wrote);
    }
    // One deadline covers the whole wait, so a stream of events cannot keep extending it.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        json message = Receive(deadline);
        if (!message.contains("id") || message["id"] != id) continue;  // an event, or another answer
        if (message.contains("error")) throw std::runtime_error(method + ": " + message["error"].dump());
        return message.value("result", json::object());
    }
}

std::string DevToolsPipe::AttachToPage(std::chrono::milliseconds patience) {
    // The browser opens its window a moment after it starts answering.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Looks at least once, even with no patience, then about every 50 ms until a target of type
    // page appears.
    do {
        const json targets = Call("Target.getTargets");
        for (const json& target : targets.at("targetInfos")) {
            if (target.value("type", std::string()) != "page") continue;
            // With flatten, messages for the page travel on this same pipe marked with a
            // sessionId, the field Call adds to its commands.
            return Call("Target.attachToTarget", {{"targetId", target.at("targetId")}, {"flatten", true}})
                .at("sessionId")
                .get<std::string>();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    throw std::runtime_error("the browser shows no page");
}

json DevToolsPipe::Evaluate(const std::string& session, const std::string& expression) {
    const json result =
        Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}}, session);
    // A script that throws still gets a normal answer from the browser, so Call does not report it
    // and it has to be checked here.
    if (result.contains("exceptionDetails"))
        throw std::runtime_error(expression + " threw: " + result["exceptionDetails"].dump());
    // An undefined result carries no value and comes back as JSON null.
    return result.at("result").value("value", json());
}

}  // namespace crusher::test
