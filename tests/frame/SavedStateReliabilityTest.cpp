#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "frame/SavedStateFixture.h"

namespace crusher {
namespace {

using SavedStateReliabilityTest = test::SavedStateTest;

// The child adds 1 to the money over and over and reports every value once its write has returned.
[[noreturn]] void WriteMoneyForever(int report) {
    alarm(10);  // never outlive a parent that failed to kill it
    Log::SetConsole(false, false);
    for (;;) {
        const int next = Global::money() + 1;
        Global::money(next);
        if (write(report, &next, sizeof next) != sizeof next) _exit(1);
    }
}

// Every value reported by the killed child.
std::vector<int> ReadReports(int fd) {
    std::vector<int> values;
    int value = 0;
    while (read(fd, &value, sizeof value) == sizeof value) values.push_back(value);
    return values;
}

TEST_F(SavedStateReliabilityTest, AKilledGameLosesNoWrittenMoney) {
    std::mt19937 random(20241223);
    std::uniform_int_distribution<int> pause(1000, 25000);  // microseconds before the kill
    int committed = 0;
    for (int round = 0; round < 60; ++round) {
        PreferenceStore::Close();  // a connection must not cross a fork
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipe[0]);
            WriteMoneyForever(pipe[1]);
        }
        close(pipe[1]);
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        const std::vector<int> reported = ReadReports(pipe[0]);
        close(pipe[0]);

        const int stored = Global::money();
        const int lastReported = reported.empty() ? committed : reported.back();
        ASSERT_GE(stored, lastReported) << "round " << round << ": a reported write was lost";
        ASSERT_LE(stored, lastReported + 1)
            << "round " << round << ": only the write not yet reported may be extra";
        ASSERT_EQ(PreferenceStore::IntegrityCheck(), "ok") << "round " << round;
        committed = stored;
    }
    EXPECT_GT(committed, 60) << "the children did write";
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace crusher
