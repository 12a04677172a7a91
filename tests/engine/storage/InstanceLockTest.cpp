// One instance per data folder: the lock is exclusive between processes and goes with its holder,
// however the holder ends.

#include "engine/storage/InstanceLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rf {
namespace {

TEST(InstanceLockTest, AnotherProcessIsRefusedUntilTheHolderIsKilled) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.lock";
    // The pipe orders the two processes: the parent tries the lock only after the child has
    // reported its own attempt.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(ready[0]);
        InstanceLock lock;
        const char taken = lock.Acquire(file) == InstanceLock::Result::Acquired ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1) _exit(1);
        // The child keeps the lock until it is killed, so no destructor or Release call of its own
        // can free it.
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of blocking.
    close(ready[1]);
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    close(ready[0]);
    ASSERT_EQ(taken, 'y');

    InstanceLock second;
    EXPECT_EQ(second.Acquire(file), InstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.Held());

    kill(holder, SIGKILL);
    int status = 0;
    // Waiting for the child makes sure the process has ended before the lock is tried again.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_EQ(second.Acquire(file), InstanceLock::Result::Acquired) << "a kill leaves no lock";
    // Second and third live in one process, so the lock must also exclude another object there,
    // not just another process.
    InstanceLock third;
    EXPECT_EQ(third.Acquire(file), InstanceLock::Result::HeldElsewhere);
    second.Release();
    EXPECT_EQ(third.Acquire(file), InstanceLock::Result::Acquired);
}

TEST(InstanceLockTest, AFolderThatCannotHoldTheFileIsReported) {
    test::TempFolder folder;
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder.Path() / "missing" / "prefs.lock"),
              InstanceLock::Result::Unavailable);
    EXPECT_FALSE(lock.Error().empty());
    EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace rf
