#pragma once

#include "platform/Archives.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a downloaded archive holds for the game: a mod (a folder under Mods/) or a cog pack (a folder
// under Cogs/ whose .cog files are plain files of the folder).
enum class ContentKind { Mod, CogPack };

// How an archive's entries become one mod or cog pack folder, decided from the listing alone, before
// anything is written.
struct ArchivePlan {
    ContentKind kind = ContentKind::Mod;
    // The folder name proposed, safe for the game: the name of the folder that held the content in
    // the archive where the game's own layout (Mods/<name>/, Cogs/<name>/) or mods side by side name
    // it, else the archive's name.
    std::string name;
    // What is written, relative to the new folder, in archive order.
    std::vector<ArchivePlacement> files;
    // Entries left out (links, hard links, devices, names Windows cannot have), by their names in the
    // archive.
    std::vector<std::string> skipped;
    // The bytes files adds up to once unpacked.
    std::uint64_t bytes = 0;
    // Not empty: nothing may be installed from this archive, and this says why for the player,
    // naming the entries concerned.
    std::string refusal;
};

// Plans an archive from its entries as they are listed, keeping of each only what a plan needs: an
// archive of a million entries must not cost a million entry records and their strings.
class ArchivePlanner {
public:
    ArchivePlanner();
    ~ArchivePlanner();
    ArchivePlanner(const ArchivePlanner&) = delete;
    ArchivePlanner& operator=(const ArchivePlanner&) = delete;

    // The archive's next entry, in archive order.
    void add(const ArchiveEntry& entry);

    // The plans for the entries added, from an archive of archiveBytes read from a file named
    // archiveFileName (its last path part), dropped on the list of droppedOn, or opened without a
    // list in mind: one for each mod or cog pack the archive holds side by side, in archive order,
    // each installed as a folder of its own. Never empty; an archive that is refused is one plan,
    // which carries the refusal, and the links it skips are told with the first plan.
    std::vector<ArchivePlan> plans(std::uint64_t archiveBytes, const std::string& archiveFileName,
                                   std::optional<ContentKind> droppedOn) const;

private:
    struct Listed;
    std::unique_ptr<Listed> m_listed;
};

// The plans for a whole listing, as ArchivePlanner::plans says.
std::vector<ArchivePlan> planArchive(const ArchiveListing& listing, const std::string& archiveFileName,
                                     std::optional<ContentKind> droppedOn);
