// A writer killed at an arbitrary moment must leave the last committed values readable.

#include "engine/storage/PrefsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace rf {
namespace {

constexpr int kKeys = 20;

std::string Key(int i) {
    return "slot" + std::to_string(i);
}

// The child: every commit sets all keys to the next counter and reports the counter once the
// commit has returned. It never ends by itself.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd) {
    PrefsStore store;
    if (!store.Open(file)) _exit(2);
    for (int32_t counter = store.GetInt("counter") + 1;; ++counter) {
        store.SetInt("counter", counter);
        store.SetString("text", "value " + std::to_string(counter));
        store.SetFloat("half", static_cast<float>(counter) / 2.0f);
        for (int i = 0; i < kKeys; ++i) store.SetInt(Key(i), counter * kKeys + i);
        if (!store.Commit()) _exit(3);
        if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
}

TEST(PrefsKillTest, AWriterKilledMidStreamLeavesTheLastCommitReadable) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / PrefsStore::kFileName;
    int32_t lastSeen = 0;
    // Kill after a different number of commits each round, so the kill lands at other moments.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteUntilKilled(file, pipeFds[1]);
        }
        close(pipeFds[1]);
        const int commitsBeforeKill = 3 + round * 17;
        int32_t reported = 0;
        for (int n = 0; n < commitsBeforeKill; ++n)
            ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), sizeof reported);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed early";
        // Reports written before the kill are of commits that had returned.
        while (read(pipeFds[0], &reported, sizeof reported) == sizeof reported) {
        }
        close(pipeFds[0]);
        ASSERT_GT(reported, lastSeen);
        lastSeen = reported;

        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_TRUE(store.SetAsidePath().empty()) << "the file must be intact";
        const int32_t counter = store.GetInt("counter", -1);
        // The kill may land after a commit became durable but before it was reported.
        EXPECT_TRUE(counter == reported || counter == reported + 1)
            << counter << " vs " << reported;
        EXPECT_EQ(store.GetString("text"), "value " + std::to_string(counter));
        EXPECT_EQ(store.GetFloat("half"), static_cast<float>(counter) / 2.0f);
        for (int i = 0; i < kKeys; ++i) EXPECT_EQ(store.GetInt(Key(i)), counter * kKeys + i);
        lastSeen = counter;
    }
}

}  // namespace
}  // namespace rf
