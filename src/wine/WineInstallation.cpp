#include "wine/WineInstallation.h"

#include "linux/RegularFile.h"
#include "linux/RetryingIo.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace WineInstallation {

namespace {

std::optional<fs::path> searchPath(const std::string& name, const std::string& pathVariable) {
    std::size_t start = 0;
    while (start <= pathVariable.size()) {
        std::size_t end = pathVariable.find(':', start);
        if (end == std::string::npos)
            end = pathVariable.size();
        // An empty PATH entry means the current folder, as for the shell.
        const fs::path folder =
            end == start ? fs::path(".") : fs::path(pathVariable.substr(start, end - start));
        start = end + 1;
        const fs::path candidate = folder / name;
        if (isExecutableFile(candidate.string()))
            return fs::absolute(candidate).lexically_normal();
    }
    return std::nullopt;
}

} // namespace

WineLookup find(const std::string& playersWine, const std::string& pathVariable) {
    WineLookup lookup;
    lookup.fromPlayer = !playersWine.empty();
    lookup.wanted = lookup.fromPlayer ? playersWine : "wine";
    if (lookup.wanted.find('/') != std::string::npos) {
        if (isExecutableFile(lookup.wanted))
            lookup.path = fs::absolute(lookup.wanted).lexically_normal();
    } else {
        lookup.path = searchPath(lookup.wanted, pathVariable);
    }
    return lookup;
}

bool hasLibraryPart(const fs::path& wine, const fs::path& part) {
    std::error_code error;
    // Builds in /opt keep lib, lib32 or lib64 beside bin; Debian's /usr/bin/wine is a script in
    // front of loaders in /usr/lib/wine. Two levels above both the name and the file it stands for
    // cover both.
    std::vector<fs::path> roots;
    for (const fs::path& program : {wine, fs::canonical(wine, error)}) {
        if (program.empty())
            continue;
        roots.push_back(program.parent_path().parent_path());
        roots.push_back(roots.back().parent_path());
    }
    // A folder that cannot be read, also halfway through, holds no answer; it is no failure.
    const auto anyEntry = [](const fs::path& folder, const auto& test) {
        std::error_code unreadable;
        for (fs::directory_iterator entry(folder, unreadable);
             !unreadable && entry != fs::directory_iterator(); entry.increment(unreadable))
            if (test(*entry))
                return true;
        return false;
    };
    const auto holdsPart = [&part](const fs::path& libFolder) {
        std::error_code missing;
        return fs::exists(libFolder / part, missing);
    };
    return std::any_of(roots.begin(), roots.end(), [&](const fs::path& root) {
        return anyEntry(root, [&](const fs::directory_entry& lib) {
            if (!lib.path().filename().string().starts_with("lib") || !lib.is_directory(error))
                return false;
            // Debian and Ubuntu give each architecture's libraries a folder of its own.
            return holdsPart(lib.path()) || anyEntry(lib.path(), [&](const fs::directory_entry& arch) {
                       return arch.path().filename().string().ends_with("-linux-gnu") &&
                              holdsPart(arch.path());
                   });
        });
    });
}

bool runs32BitPrograms(const fs::path& wine) {
    return hasLibraryPart(wine, "wine/i386-windows/ntdll.dll");
}

std::optional<std::uint16_t> peMachine(const fs::path& program) {
    const std::optional<UniqueFd> file = openRegularFileIfThere(program.string());
    if (!file)
        return std::nullopt;
    auto readAt = [&file](off_t offset, char* bytes, std::size_t count) {
        return ::lseek(file->get(), offset, SEEK_SET) == offset &&
               readFully(file->get(), bytes, count) == static_cast<ssize_t>(count);
    };
    char dos[64];
    if (!readAt(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z')
        return std::nullopt;
    auto byte = [](const char* bytes, int i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    const std::uint32_t peOffset =
        byte(dos, 0x3c) | byte(dos, 0x3d) << 8 | byte(dos, 0x3e) << 16 | byte(dos, 0x3f) << 24;
    char pe[6];
    if (!readAt(peOffset, pe, sizeof pe) || pe[0] != 'P' || pe[1] != 'E' || pe[2] != 0 || pe[3] != 0)
        return std::nullopt;
    return static_cast<std::uint16_t>(byte(pe, 4) | byte(pe, 5) << 8);
}

} // namespace WineInstallation
