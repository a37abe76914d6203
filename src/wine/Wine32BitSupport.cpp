#include "wine/Wine32BitSupport.h"

#include "linux/RegularFile.h"
#include "linux/RetryingIo.h"
#include "linux/UniqueFd.h"
#include "wine/WineInstallation.h"

#include <array>
#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace Wine32BitSupport {

namespace {

// A whole 32-bit x86 Linux program: an ELF header, one loadable segment, and the code
// `mov eax, 1; xor ebx, ebx; int 0x80`, which is exit(0).
constexpr std::array<unsigned char, 93> ExitProgram = {
    0x7f, 'E', 'L', 'F', 1,  1,    1,    0,    0,    0,    0,    0,    0,    0,    0,    0,    // ident
    2,    0,   3,   0,   1,  0,    0,    0,    0x54, 0x80, 0x04, 0x08, 0x34, 0,    0,    0,    //
    0,    0,   0,   0,   0,  0,    0,    0,    0x34, 0,    0x20, 0,    1,    0,    0,    0,    //
    0,    0,   0,   0,                                                                         //
    1,    0,   0,   0,   0,  0,    0,    0,    0,    0x80, 0x04, 0x08, 0,    0x80, 0x04, 0x08, // segment
    93,   0,   0,   0,   93, 0,    0,    0,    5,    0,    0,    0,    0,    0x10, 0,    0,    //
    0xb8, 1,   0,   0,   0,  0x31, 0xdb, 0xcd, 0x80,                                           // code
};

} // namespace

bool kernelRuns32BitPrograms() {
    UniqueFd probe(::memfd_create("oxbrindle-32-bit-probe", 0));
    if (probe.get() < 0)
        return true; // no way to ask: assume the common case, and let Wine itself say otherwise
    const bool written = writeAll(probe.get(), ExitProgram.data(), ExitProgram.size());
    const std::string path = "/proc/self/fd/" + std::to_string(probe.get());
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("probe"), nullptr};
    char* envp[] = {nullptr};
    const int error = written ? ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp) : EIO;
    probe.close();
    if (error != 0)
        return error != ENOEXEC;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Wine32Bit of(const fs::path& wine, bool kernelRuns32Bit) {
    if (!WineInstallation::runs32BitPrograms(wine))
        return kernelRuns32Bit ? Wine32Bit::NoWindowsSide : Wine32Bit::NoWindowsSideAndKernelRefuses;
    // Only a build with a 32-bit Linux side (i386-unix) needs the kernel's help.
    if (kernelRuns32Bit || !WineInstallation::hasLibraryPart(wine, "wine/i386-unix"))
        return Wine32Bit::Runs;
    return Wine32Bit::KernelRefuses;
}

bool is64BitLinuxProgram(const fs::path& program) {
    const UniqueFd file = openWithoutWaiting(program.string());
    unsigned char ident[5] = {};
    const bool read =
        file.get() >= 0 && readFully(file.get(), ident, sizeof ident) == static_cast<ssize_t>(sizeof ident);
    return read && ident[0] == 0x7f && ident[1] == 'E' && ident[2] == 'L' && ident[3] == 'F' && ident[4] == 2;
}

} // namespace Wine32BitSupport
