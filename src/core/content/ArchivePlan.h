#pragma once

#include "platform/Archives.h"

#include <cstdint>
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

// The plans for listing, read from a file named archiveFileName (its last path part), dropped on the
// list of droppedOn, or opened without a list in mind: one for each mod or cog pack the archive
// holds side by side, in archive order, each installed as a folder of its own. Never empty; an
// archive that is refused is one plan, which carries the refusal, and the links it skips are told
// with the first plan.
std::vector<ArchivePlan> planArchive(const ArchiveListing& listing, const std::string& archiveFileName,
                                     std::optional<ContentKind> droppedOn);
