#pragma once

#include "core/GameFolder.h"
#include "core/content/ArchivePlan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Installs mods and cog packs from downloaded archives into a game folder: what the windows ask of
// it, one archive at a time.
class ContentArchives {
public:
    virtual ~ContentArchives() = default;

    // One mod or cog pack an archive would become, for the player to confirm.
    struct Proposal {
        std::string archivePath;
        ArchivePlan plan;
    };

    // What to do with a mod or pack of the chosen name that is there already.
    enum class Existing { Replace, KeepBoth };

    struct Installed {
        ContentKind kind = ContentKind::Mod;
        std::string name; // the folder's name, "Name (2)" after Keep Both
        std::size_t files = 0;
        std::uint64_t bytes = 0;
    };

    // Lists the archive and plans it: one proposal for each mod or cog pack it holds side by side,
    // never none (see planArchive). Throws ArchiveError when it cannot be read; a plan with a refusal
    // is returned as it is.
    virtual std::vector<Proposal> inspect(const std::string& archivePath,
                                          std::optional<ContentKind> droppedOn) = 0;

    // Whether gameFolder already holds a mod or pack named name, as the game would match it.
    virtual bool nameTaken(const GameFolder& gameFolder, ContentKind kind, const std::string& name) = 0;

    // Unpacks into a hidden folder in Mods/ or Cogs/ (made when missing) and moves it into place once
    // complete, as name (which the player may have changed). A failure or a cancel leaves the game folder as
    // it was. Returns nothing when progress cancelled. Throws ArchiveError or FileSystemError, said for the
    // player; a refused plan, a name the game cannot take, too little free space or an archive that would
    // expand past the bomb rule throw ArchiveError before anything is written.
    virtual std::optional<Installed> install(const GameFolder& gameFolder, const Proposal& proposal,
                                             const std::string& name, Existing existing,
                                             const ExtractProgress& progress) = 0;
};
