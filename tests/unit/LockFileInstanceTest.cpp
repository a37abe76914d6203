#include "linux/LockFileInstance.h"

#include "support/ScopedVariable.h"
#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts a process that claims the lock and then waits to be killed; returns once it holds it.
pid_t startHolder(const std::string& lockPath) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        LockFileInstance holder(lockPath);
        const char answer = holder.anotherCopyRunning() ? 'n' : 'y';
        (void)!::write(ready[1], &answer, 1);
        if (answer == 'y')
            ::pause();
        ::_exit(0);
    }
    char answer = 0;
    (void)!::read(ready[0], &answer, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    if (answer == 'y')
        return child;
    ::waitpid(child, nullptr, 0);
    return -1;
}

TEST(LockFileInstanceTest, OnlyOneProcessHoldsTheClaimAndADeadOneReleasesIt) {
    TempDir dir;
    const std::string lockPath = dir.folder() + "oxbrindle.lock";

    const pid_t holder = startHolder(lockPath);
    ASSERT_GT(holder, 0);
    EXPECT_TRUE(LockFileInstance(lockPath).anotherCopyRunning());

    // A crash must not block the next start.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    LockFileInstance next(lockPath);
    EXPECT_FALSE(next.anotherCopyRunning());
    EXPECT_FALSE(next.anotherCopyRunning()); // asking again keeps the claim

    const pid_t late = startHolder(lockPath);
    EXPECT_EQ(late, -1) << "a later process got the claim the running one holds";
    if (late > 0) {
        ::kill(late, SIGKILL);
        ::waitpid(late, nullptr, 0);
    }
}

TEST(LockFileInstanceTest, ALockFolderThatIsNotThisUsersOwnIsRefused) {
    // The folder another user made first at the name the fallback uses, open to everyone.
    TempDir taken;
    taken.shareWithEveryone();
    std::filesystem::permissions(taken.path(), std::filesystem::perms::all);
    const std::string lock = taken.folder() + "oxbrindle.lock";
    EXPECT_TRUE(runUnprivileged([&] {
        try {
            LockFileInstance(lock).anotherCopyRunning();
        } catch (const std::runtime_error& refusal) {
            return std::string(refusal.what()).find(taken.folder()) != std::string::npos &&
                   !std::filesystem::exists(lock);
        }
        return false;
    }));
}

TEST(LockFileInstanceTest, ARuntimeFolderOthersCanWriteToGivesWayToThePrivateFallback) {
    TempDir shared; // as /tmp is: open to everyone
    std::filesystem::permissions(shared.path(), std::filesystem::perms::all);
    TempDir own;
    std::filesystem::permissions(own.path(), std::filesystem::perms::owner_all);
    const auto lockPathWith = [](const char* runtimeDir) {
        ScopedVariable variable("XDG_RUNTIME_DIR", runtimeDir);
        return LockFileInstance::defaultLockPath();
    };
    const std::string fallback = lockPathWith(nullptr);
    const std::string fromShared = lockPathWith(shared.path().c_str());
    const std::string fromOwn = lockPathWith(own.path().c_str());

    EXPECT_EQ(fromShared, fallback);
    EXPECT_NO_THROW(LockFileInstance(fromShared).anotherCopyRunning());
    EXPECT_EQ(fromOwn, own.folder() + "oxbrindle.lock");
}

} // namespace
