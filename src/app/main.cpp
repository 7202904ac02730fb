/*
 * Hands the process arguments to RunCommandLine and returns its result as the exit status.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return crusher::RunCommandLine(argc, argv);
}
