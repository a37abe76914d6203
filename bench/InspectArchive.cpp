// Reads an archive as the program does before its Install box shows (listing it and planning the mods
// and cog packs it becomes), so that bench/inspect-archive can weigh the time and peak memory that
// takes for an archive of very many entries.
// Usage: InspectArchive ARCHIVE
#include "archive/LibArchives.h"
#include "core/content/ArchiveInstaller.h"
#include "linux/LinuxFileSystem.h"
#include "platform/Trash.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// Inspecting never moves anything to the trash.
class NoTrash : public Trash {
public:
    bool moveToTrash(const std::string&, std::string&) override { return false; }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE\n", argv[0]);
        return 2;
    }
    LibArchives archives;
    LinuxFileSystem files;
    NoTrash trash;
    ArchiveInstaller installer(archives, files, trash);
    try {
        for (const ContentArchives::Proposal& proposal : installer.inspect(argv[1], std::nullopt))
            std::printf("%s: %zu files, %llu bytes, %zu skipped%s%s\n", proposal.plan.name.c_str(),
                        proposal.plan.files.size(), static_cast<unsigned long long>(proposal.plan.bytes),
                        proposal.plan.skipped.size(),
                        proposal.plan.refusal.empty() ? "" : "; refused: ", proposal.plan.refusal.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
