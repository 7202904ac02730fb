/*
 * Gives the process an X display, either the one named by DISPLAY or a server started here.
 * EnsureDisplay decides once and records the outcome in a shared static Server. Start launches the
 * program, waits on a pipe for its display number and exports it through the environment. An empty
 * display string stands for failure throughout, and the static's destructor stops the server.
 */
#include "support/Xvfb.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

namespace crusher::test {

namespace {

// The server this process started; stopped (by its own pid) when the process ends.
struct Server {
    pid_t pid = -1;
    std::string display;
    std::string problem;
    bool tried = false;

    ~Server() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        // Waiting reaps the child, so no zombie is left and the server has ended before this
        // returns.
        waitpid(pid, &status, 0);
    }
};

Server& Shared() {
    static Server server;
    return server;
}

std::string FindXvfb() {
    // Fixed folders are searched; PATH is not consulted.
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

void Start(Server& server) {
    const std::string program = FindXvfb();
    if (program.empty()) {
        server.problem = "Xvfb is not installed (Debian package xvfb)";
        return;
    }
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        server.problem = "cannot make a pipe for Xvfb";
        return;
    }
    // The child inherits the write end under the same descriptor number, so the number can be
    // passed as text.
    const std::string fd = std::to_string(pipeEnds[1]);
    std::vector<std::string> args = {program, "-displayfd", fd,  "-nolisten",
                                     "tcp",   "-screen",    "0", "1280x1024x24"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // The server's chatter about missing fonts and extensions is not the tests' business.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read reports end of file if the server exits early,
    // instead of waiting for the timeout.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        server.problem = "cannot start " + program;
        return;
    }
    server.pid = pid;

    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    // The 10 seconds apply to each wait, not to the whole loop. Reading byte by byte stops exactly
    // at the newline.
    while (poll(&wait, 1, 10000) > 0) {
        char c = 0;
        if (read(pipeEnds[0], &c, 1) != 1 || c == '\n') break;
        number.push_back(c);
    }
    close(pipeEnds[0]);
    if (number.empty()) {
        // The pid is already stored, so the destructor still stops a server that gave no number.
        server.problem = "Xvfb did not report a display within 10 s";
        return;
    }
    server.display = ":" + number;
    // Set in this process's environment, where X clients such as SDL look for it; number 99 would
    // give ":99".
    setenv("DISPLAY", server.display.c_str(), 1);
}

}  // namespace

bool Xvfb::EnsureDisplay(std::string* problem) {
    Server& server = Shared();
    if (!server.tried) {
        server.tried = true;
        // A DISPLAY that is set but empty counts as unset.
        if (const char* given = std::getenv("DISPLAY"); given && *given) {
            server.display = given;
        } else {
            Start(server);
        }
    }
    if (server.display.empty() && problem) *problem = server.problem;
    return !server.display.empty();
}

std::string Xvfb::display() {
    return Shared().display;
}

}  // namespace crusher::test
