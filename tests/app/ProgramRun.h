#pragma once
// Runs the crusher program the build made (ctest names it in CRUSHER_EXE) and collects what it printed.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "app/ScratchFolder.h"

namespace crusher::test {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline const char* CrusherProgram() {
    return std::getenv("CRUSHER_EXE");
}

inline std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `arguments` are passed through the shell as written (quote paths with Quoted); `environment` (such
// as "NAME=value") goes before the program.
inline ProgramRun RunCrusher(const std::string& arguments, const std::string& environment = "") {
    ProgramRun run;
    const char* exe = CrusherProgram();
    if (!exe) return run;
    ScratchFolder scratch("crusher-program");
    const auto errFile = scratch.path() / "stderr";
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") + Quoted(exe) + " " +
                                arguments + " 2>" + Quoted(errFile);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) run.out.append(buffer, n);
    run.status = WEXITSTATUS(pclose(pipe.release()));
    std::ifstream in(errFile);
    std::ostringstream err;
    err << in.rdbuf();
    run.err = err.str();
    return run;
}

}  // namespace crusher::test
