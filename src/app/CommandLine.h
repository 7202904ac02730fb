#pragma once

namespace crusher {

// Parses the command line and runs what it asks for; returns the process exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace crusher
