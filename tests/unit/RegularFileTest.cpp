#include "linux/RegularFile.h"

#include "support/BlockingGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What opening path did: the first byte read, or why it was refused.
std::string outcomeOfOpening(const std::string& path) {
    return outcomeUnlessBlockedOn(path, [path]() -> std::string {
        try {
            const UniqueFd file = openRegularFileForReading(path);
            char byte;
            return ::read(file.get(), &byte, 1) == 1 ? std::string("read ") + byte : "read nothing";
        } catch (const NotARegularFileError& refused) {
            return std::string("not a file: ") + refused.what();
        } catch (const FileSystemError& failure) {
            return std::string("failed: ") + failure.what();
        }
    });
}

TEST(RegularFileTest, OpensOnlyARegularFileAndNeverWaits) {
    TempDir dir;
    const std::string folder = dir.folder();
    dir.file("jk.exe", "M");
    ::mkfifo((folder + "pipe.exe").c_str(), 0600);
    ::symlink((folder + "pipe.exe").c_str(), (folder + "link-to-pipe.exe").c_str());
    ::symlink((folder + "jk.exe").c_str(), (folder + "link.exe").c_str());
    dir.folder("folder.exe");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder + "socket.exe";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const struct {
        std::string path;
        std::string outcome;
    } cases[] = {
        {folder + "jk.exe", "read M"},
        {folder + "link.exe", "read M"},
        {folder + "pipe.exe", "not a file: '" + folder + "pipe.exe' is a named pipe, not a file"},
        {folder + "link-to-pipe.exe",
         "not a file: '" + folder + "link-to-pipe.exe' is a named pipe, not a file"},
        {folder + "folder.exe", "not a file: '" + folder + "folder.exe' is a folder, not a file"},
        {"/dev/null", "not a file: '/dev/null' is a device, not a file"},
        {folder + "missing.exe",
         "failed: Cannot read '" + folder + "missing.exe': No such file or directory"},
        {socketPath, "failed: Cannot read '" + socketPath + "': No such device or address"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcomeOfOpening(c.path), c.outcome);
    ::close(listening);
}

} // namespace
