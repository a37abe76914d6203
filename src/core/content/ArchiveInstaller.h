#pragma once

#include "core/content/ContentArchives.h"

class Archives;
class FileSystem;
class Trash;

// Installs from archives through the system's archive reader, disk and trash.
class ArchiveInstaller : public ContentArchives {
public:
    ArchiveInstaller(Archives& archives, FileSystem& files, Trash& trash);

    std::vector<Proposal> inspect(const std::string& archivePath,
                                  std::optional<ContentKind> droppedOn) override;
    bool nameTaken(const GameFolder& gameFolder, ContentKind kind, const std::string& name) override;
    std::optional<Installed> install(const GameFolder& gameFolder, const Proposal& proposal,
                                     const std::string& name, Existing existing,
                                     const ExtractProgress& progress) override;

private:
    // The name of the entry of folder the game takes for name, in the letter case it is stored in.
    std::optional<std::string> takenAs(const std::string& folder, const std::string& name);
    void checkBeforeWriting(const GameFolder& gameFolder, const Proposal& proposal, const std::string& name,
                            const std::string& contentFolder);
    // Fills the unpack folder; false when progress cancelled.
    bool unpack(const Proposal& proposal, const std::string& unpackFolder, const ExtractProgress& progress);
    // Moves the filled unpack folder into place; the name it was given.
    std::string moveIntoPlace(const std::string& contentFolder, const std::string& unpackFolder,
                              const std::string& name, Existing existing);
    // Takes away what an install that did not finish wrote: the unpack folder, then the Mods or Cogs
    // folder made for it (each empty for none), so that the game folder is as it was.
    void giveBack(const std::string& unpackFolder, const std::string& madeFolder);

    Archives& m_archives;
    FileSystem& m_files;
    Trash& m_trash;
};
