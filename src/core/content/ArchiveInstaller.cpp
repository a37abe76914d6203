#include "core/content/ArchiveInstaller.h"

#include "core/ContentsText.h"
#include "core/Log.h"
#include "core/PathText.h"
#include "core/content/ContentFolderName.h"
#include "core/content/ContentFolders.h"
#include "core/content/WindowsNames.h"
#include "platform/Archives.h"
#include "platform/FileSystem.h"
#include "platform/Trash.h"

#include <unordered_set>

namespace {

// Each file takes at least a block of the disk, whatever its size; archives of many small files
// need that much more than their bytes.
constexpr std::uint64_t BlockBytes = 4096;
// Keep Both gives up past this many copies of one name rather than list the folder forever.
constexpr int MostCopies = 10000;

std::string kindText(ContentKind kind) {
    return kind == ContentKind::Mod ? "mod" : "cog pack";
}

std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ArchiveInstaller::ArchiveInstaller(Archives& archives, FileSystem& files, Trash& trash)
    : m_archives(archives), m_files(files), m_trash(trash) {}

std::vector<ContentArchives::Proposal> ArchiveInstaller::inspect(const std::string& archivePath,
                                                                 std::optional<ContentKind> droppedOn) {
    ArchivePlanner planner;
    const std::uint64_t archiveBytes =
        m_archives.readEntries(archivePath, [&](const ArchiveEntry& entry) { planner.add(entry); });
    std::vector<Proposal> proposals;
    for (ArchivePlan& plan : planner.plans(archiveBytes, lastComponent(archivePath), droppedOn)) {
        if (!plan.refusal.empty())
            qCInfo(lcContent).noquote()
                << "Not installing" << pathText(archivePath) + u':' << QString::fromStdString(plan.refusal);
        proposals.push_back(Proposal{archivePath, std::move(plan)});
    }
    return proposals;
}

std::optional<std::string> ArchiveInstaller::takenAs(const std::string& folder, const std::string& name) {
    for (const std::string& entry : m_files.listEntries(folder + '/', EntryKinds::FilesAndFolders)) {
        if (WindowsNames::equalIgnoringCase(entry, name))
            return entry;
    }
    return std::nullopt;
}

bool ArchiveInstaller::nameTaken(const GameFolder& gameFolder, ContentKind kind, const std::string& name) {
    return takenAs(gameFolder / ContentFolders::nameOf(kind), name).has_value();
}

void ArchiveInstaller::checkBeforeWriting(const GameFolder& gameFolder, const Proposal& proposal,
                                          const std::string& name, const std::string& contentFolder) {
    const ArchivePlan& plan = proposal.plan;
    if (gameFolder.isEmpty())
        throw ArchiveError("no game folder is chosen");
    if (!plan.refusal.empty())
        throw ArchiveError(plan.refusal);
    if (!ContentFolderName::isSafe(name))
        throw ArchiveError("'" + name + "' cannot be the name of a folder of the game's");
    const std::uint64_t needed = plan.bytes + BlockBytes * plan.files.size();
    // Behind a link, Mods or Cogs may be on another disk than the game; a missing one is made on the
    // game's.
    const std::uint64_t available = m_files.freeBytes(
        m_files.kindAt(contentFolder) == EntryKind::Folder ? contentFolder : gameFolder.path());
    if (available < needed)
        throw ArchiveError("not enough free space: the " + kindText(plan.kind) + " needs " +
                           sizeText(needed, Rounding::Up).toStdString() + ", the disk has " +
                           sizeText(available, Rounding::Down).toStdString() + " free");
}

bool ArchiveInstaller::unpack(const Proposal& proposal, const std::string& unpackFolder,
                              const ExtractProgress& progress) {
    // The sizes the listing gave decided the free space and the bomb rule; an archive that writes
    // more than them is stopped as soon as it does.
    const std::uint64_t listed = proposal.plan.bytes;
    bool overran = false;
    const ExtractProgress watched = [&](const std::string& entry, std::uint64_t done, std::uint64_t total) {
        if (done > listed) {
            overran = true;
            return false;
        }
        return !progress || progress(entry, done, total);
    };
    const bool finished =
        m_archives.extract(proposal.archivePath, proposal.plan.files, unpackFolder, watched);
    if (overran)
        throw ArchiveError("the archive holds more than its listing says: it is damaged");
    if (!finished)
        return false;
    // A reader that stopped early without saying so must not pass for a complete mod.
    for (const ArchivePlacement& placement : proposal.plan.files) {
        if (m_files.kindAt(unpackFolder + '/' + placement.path) != EntryKind::File)
            throw ArchiveError("the archive is damaged: '" + placement.path + "' could not be unpacked");
    }
    return true;
}

std::string ArchiveInstaller::moveIntoPlace(const std::string& contentFolder, const std::string& unpackFolder,
                                            const std::string& name, Existing existing) {
    std::string placed = name;
    if (const auto there = takenAs(contentFolder, name)) {
        if (existing == Existing::Replace) {
            std::string why;
            if (!m_trash.moveToTrash(contentFolder + '/' + *there, why))
                throw ArchiveError("'" + *there + "' could not be moved to the trash" +
                                   (why.empty() ? "" : " (" + why + ")") + ", so nothing was replaced");
            qCInfo(lcContent).noquote() << "Moved to the trash:" << pathText(contentFolder + '/' + *there);
        } else {
            std::unordered_set<std::string> taken;
            for (const std::string& entry :
                 m_files.listEntries(contentFolder + '/', EntryKinds::FilesAndFolders))
                taken.insert(WindowsNames::caseKey(entry));
            for (int number = 2; taken.contains(WindowsNames::caseKey(placed)); ++number) {
                if (number > MostCopies)
                    throw ArchiveError("too many copies of '" + name + "' are there already");
                placed = ContentFolderName::numbered(name, number);
            }
        }
    }
    m_files.moveFolder(unpackFolder, contentFolder + '/' + placed);
    return placed;
}

void ArchiveInstaller::giveBack(const std::string& unpackFolder, const std::string& madeFolder) {
    std::string removing = unpackFolder;
    try {
        if (!unpackFolder.empty())
            m_files.removeUnpackFolder(unpackFolder);
        removing = madeFolder;
        if (!madeFolder.empty())
            m_files.removeEmptyFolder(madeFolder);
    } catch (const FileSystemError& failure) {
        // The next start sweeps an unpack folder, and an empty Mods or Cogs harms nothing; the failure
        // that got here is the one to report.
        qCWarning(lcContent).noquote() << "Cannot remove" << pathText(removing) + u':' << failure.what();
    }
}

std::optional<ContentArchives::Installed>
ArchiveInstaller::install(const GameFolder& gameFolder, const Proposal& proposal, const std::string& name,
                          Existing existing, const ExtractProgress& progress) {
    const ArchivePlan& plan = proposal.plan;
    const QString archive = pathText(proposal.archivePath);
    const std::string contentFolder = gameFolder / ContentFolders::nameOf(plan.kind);
    std::string madeFolder;
    std::string unpackFolder;
    try {
        checkBeforeWriting(gameFolder, proposal, name, contentFolder);
        if (m_files.kindAt(contentFolder) == EntryKind::None) {
            m_files.makeFolder(contentFolder);
            madeFolder = contentFolder;
        }
        // In the folder it goes to, so that the move into place is a rename on one disk even when
        // Mods or Cogs is a link to another, where a rename fails (EXDEV).
        unpackFolder = m_files.makeUnpackFolder(contentFolder);
        if (!unpack(proposal, unpackFolder, progress)) {
            giveBack(unpackFolder, madeFolder);
            qCInfo(lcContent).noquote() << "Cancelled installing" << archive;
            return std::nullopt;
        }
        const std::string placed = moveIntoPlace(contentFolder, unpackFolder, name, existing);
        qCInfo(lcContent).noquote() << "Installed" << QString::fromStdString(kindText(plan.kind))
                                    << pathText(placed) << "from" << archive + u':' << plan.files.size()
                                    << "files," << plan.bytes << "bytes";
        return Installed{plan.kind, placed, plan.files.size(), plan.bytes};
    } catch (const std::exception& failure) {
        giveBack(unpackFolder, madeFolder);
        qCWarning(lcContent).noquote() << "Not installing" << archive + u':' << failure.what();
        throw;
    }
}
