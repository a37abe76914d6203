#include "core/content/ArchivePlan.h"

#include "core/ContentsText.h"
#include "core/GameFolderNames.h"
#include "core/content/ContentFolderName.h"
#include "core/content/WindowsNames.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// An archive that would expand more than this many times its own size and past BombFloorBytes is
// refused: real mods compress a few times at most, while a crafted one fills the disk.
constexpr std::uint64_t BombRatio = 100;
constexpr std::uint64_t BombFloorBytes = 100ULL * 1000 * 1000;
// A message box lists this many names at most; the rest are counted.
constexpr std::size_t NamesShown = 10;
// Linux's limits, in bytes (NAME_MAX, PATH_MAX less its NUL): a file past them cannot be written
// wherever the game folder is.
constexpr std::size_t LongestName = 255;
constexpr std::size_t LongestPath = 4095;
// A name too long to write is shown cut to this many bytes, so that a box can show it at all.
constexpr std::size_t LongNameShown = 60;

// Folders the game itself reads inside a mod: an archive holding only one of them holds the mod's
// content, not a folder wrapped around it.
constexpr std::array<std::string_view, 14> GameFolders{"episode", "resource", "player", "3do",       "ai",
                                                       "cmp",     "cog",      "jkl",    "keyframes", "mat",
                                                       "misc",    "sound",    "ui",     "voice"};

constexpr std::array<std::string_view, 13> DocumentExtensions{
    ".txt", ".doc", ".rtf", ".htm", ".html", ".pdf", ".nfo", ".diz", ".jpg", ".jpeg", ".png", ".gif", ".bmp"};

// A path's parts, '/' between them, none empty: the parts of a file not yet placed, with the folders
// already accounted for (a wrapping one, the mod's own) dropped from its front.
using Parts = std::string_view;

std::size_t partCount(Parts parts) {
    return static_cast<std::size_t>(std::ranges::count(parts, '/')) + 1;
}

std::string_view firstPart(Parts parts) {
    return parts.substr(0, parts.find('/'));
}

std::string_view lastPart(Parts parts) {
    return parts.substr(parts.rfind('/') + 1);
}

// The parts after the first count of them.
Parts partsAfter(Parts parts, std::size_t count) {
    for (; count > 0; --count)
        parts.remove_prefix(parts.find('/') + 1);
    return parts;
}

// All but the last part; empty for one part.
std::string_view folderOf(Parts parts) {
    const std::size_t slash = parts.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : parts.substr(0, slash);
}

// A file of the archive, by its index among the files the plan keeps, and the parts it has left.
struct Candidate {
    std::size_t file = 0;
    Parts parts;
};

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           WindowsNames::equalIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool isCog(std::string_view name) {
    return endsWithIgnoringCase(name, ".cog");
}

bool isDocument(std::string_view name) {
    for (const std::string_view extension : DocumentExtensions) {
        if (endsWithIgnoringCase(name, extension))
            return true;
    }
    return false;
}

bool isDriveLetter(std::string_view part) {
    const bool letter =
        part.size() >= 2 && ((part[0] >= 'a' && part[0] <= 'z') || (part[0] >= 'A' && part[0] <= 'Z'));
    return letter && part[1] == ':';
}

// A stored name with backslashes as separators as Windows reads them, '/' between its parts, and
// empty and "." parts dropped; appended to path. False when the name would reach outside the folder
// it is unpacked into: from the root, through "..", from a drive, or cut short by a NUL byte that the
// system would stop at. A drive counts in any part, as dropping the wrapping folder or flattening a
// cog can make any part the first.
bool appendPath(std::string_view name, std::string& path) {
    if (name.find('\0') != std::string_view::npos || name.starts_with('/') || name.starts_with('\\'))
        return false;
    const std::size_t begin = path.size();
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == ".." || isDriveLetter(part)) {
            path.resize(begin);
            return false;
        }
        if (!part.empty() && part != ".") {
            if (path.size() > begin)
                path += '/';
            path += part;
        }
        start = end + 1;
    }
    return true;
}

std::string namesOf(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < NamesShown; ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > NamesShown)
        text += " and " + std::to_string(names.size() - NamesShown) + " more";
    return text;
}

// Resource forks a Mac's zip tool stores beside the content: nothing for the game, and left in they
// would hide the folder that wraps the real content.
bool isMacShadow(Parts parts) {
    return WindowsNames::equalIgnoringCase(firstPart(parts), "__MACOSX") || lastPart(parts) == ".DS_Store";
}

// Of a file entry, what a plan needs.
struct KeptFile {
    std::size_t entry = 0;
    std::uint64_t size = 0;
    std::uint64_t nameKey = 0;
    std::size_t pathAt = 0; // in KeptEntries::paths
    std::uint32_t pathLength = 0;
};

// What the entries of an archive come to before they are placed: of a file its path with '/'
// between the parts, all of them in one string, and of the other entries only the names a message
// may tell.
struct KeptEntries {
    std::vector<KeptFile> files;
    std::string paths;
    // The stored names of the files whose path is spelled otherwise ("Mod\\a.cog", "./a.cog"), by
    // their index in files: messages name an entry as the archive does.
    std::unordered_map<std::size_t, std::string> storedNames;
    std::vector<std::string> escaping;
    std::vector<std::string> encrypted;
    std::vector<std::string> skipped;
    std::size_t entries = 0;

    void add(const ArchiveEntry& entry) {
        const std::size_t index = entries++;
        const std::size_t at = paths.size();
        if (!appendPath(entry.name, paths)) {
            escaping.push_back(entry.name);
            return;
        }
        const std::string_view path = std::string_view(paths).substr(at);
        const bool keep =
            !path.empty() && entry.kind == ArchiveEntry::Kind::File && !entry.encrypted && !isMacShadow(path);
        if (!path.empty() && entry.kind != ArchiveEntry::Kind::Folder) {
            if (entry.kind != ArchiveEntry::Kind::File)
                skipped.push_back(entry.name);
            else if (entry.encrypted)
                encrypted.push_back(entry.name);
        }
        if (!keep || path.size() > std::numeric_limits<std::uint32_t>::max()) {
            paths.resize(at);
            return;
        }
        if (path != entry.name)
            storedNames.emplace(files.size(), entry.name);
        files.push_back(KeptFile{index, entry.size, entryNameKey(entry.name), at,
                                 static_cast<std::uint32_t>(path.size())});
    }

    // Valid once every entry is added: paths grows until then.
    std::string_view pathOf(std::size_t file) const {
        return std::string_view(paths).substr(files[file].pathAt, files[file].pathLength);
    }

    std::string storedName(std::size_t file) const {
        const auto stored = storedNames.find(file);
        return stored != storedNames.end() ? stored->second : std::string(pathOf(file));
    }
};

// Of placements to one path in any letter case, all but the last: the later entry is the file, as
// unzipping over a folder would have it. The paths are compared by a hash of their case keys first,
// so that no key of a million files is kept.
void dropOverwritten(std::vector<ArchivePlacement>& placed) {
    std::vector<std::pair<std::size_t, std::size_t>> byHash; // (hash of the case key, index)
    byHash.reserve(placed.size());
    std::string key;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        WindowsNames::caseKeyInto(placed[i].path, key);
        byHash.emplace_back(std::hash<std::string>{}(key), i);
    }
    std::ranges::sort(byHash);
    bool dropped = false;
    for (std::size_t run = 0; run < byHash.size();) {
        std::size_t end = run + 1;
        while (end < byHash.size() && byHash[end].first == byHash[run].first)
            ++end;
        for (std::size_t i = run; i < end; ++i) {
            for (std::size_t later = i + 1; later < end; ++later) {
                ArchivePlacement& earlier = placed[byHash[i].second];
                if (WindowsNames::equalIgnoringCase(earlier.path, placed[byHash[later].second].path)) {
                    earlier.path.clear();
                    dropped = true;
                    break;
                }
            }
        }
        run = end;
    }
    if (dropped)
        std::erase_if(placed, [](const ArchivePlacement& placement) { return placement.path.empty(); });
}

bool isGameFolder(std::string_view name) {
    for (const std::string_view gameFolder : GameFolders) {
        if (WindowsNames::equalIgnoringCase(name, gameFolder))
            return true;
    }
    return false;
}

// Which the game's folder of that name holds: Mods/ mods, Cogs/ cog packs.
std::optional<ContentKind> contentFolderKind(std::string_view name) {
    if (WindowsNames::equalIgnoringCase(name, GameFolderNames::Mods))
        return ContentKind::Mod;
    if (WindowsNames::equalIgnoringCase(name, GameFolderNames::Cogs))
        return ContentKind::CogPack;
    return std::nullopt;
}

// The one folder every file sits in, in the case of the first file.
std::optional<std::string> commonFolder(const std::vector<Candidate>& files) {
    if (files.empty() || partCount(files.front().parts) < 2)
        return std::nullopt;
    const std::string_view folder = firstPart(files.front().parts);
    for (const Candidate& file : files) {
        if (partCount(file.parts) < 2 || !WindowsNames::equalIgnoringCase(firstPart(file.parts), folder))
            return std::nullopt;
    }
    return std::string(folder);
}

void dropFirstPart(std::vector<Candidate>& files) {
    for (Candidate& file : files)
        file.parts = partsAfter(file.parts, 1);
}

// A folder zipped together with the folder an unzip tool made around it comes as "Mod/Mod/": the
// inner one of the same name is no folder of the mod's either.
void dropDoubledFolder(std::vector<Candidate>& files, std::string_view name) {
    const std::optional<std::string> inner = commonFolder(files);
    if (inner && WindowsNames::equalIgnoringCase(*inner, name))
        dropFirstPart(files);
}

// Drops the one folder every file sits in, and a doubled one inside it, unless it is one the game
// reads itself.
void dropWrappingFolder(std::vector<Candidate>& files) {
    const std::optional<std::string> wrapper = commonFolder(files);
    if (!wrapper || isGameFolder(*wrapper))
        return;
    dropFirstPart(files);
    dropDoubledFolder(files, *wrapper);
}

// One mod or cog pack of an archive, its files' parts relative to its own folder.
struct Group {
    std::vector<Candidate> files;
    // The archive's folder that names it; empty where the archive's own name does.
    std::string folderName;
    // Said by the game's folder it came in, whatever the files are or the list it was dropped on.
    std::optional<ContentKind> kind;
};

// Groups by a folder at one depth, with the documents beside them.
class Split {
public:
    // file goes into the group of the folder its part at depth names, without the parts up to it.
    void add(const Candidate& file, std::size_t depth, std::optional<ContentKind> kind) {
        const std::string_view folder = firstPart(partsAfter(file.parts, depth));
        const auto [at, added] =
            m_byFolder.try_emplace(std::make_pair(kind, WindowsNames::caseKey(folder)), m_groups.size());
        if (added)
            m_groups.push_back(Group{{}, std::string(folder), kind});
        m_groups[at->second].files.push_back(Candidate{file.file, partsAfter(file.parts, depth + 1)});
    }
    void share(const Candidate& document) {
        m_shared.push_back(Candidate{document.file, lastPart(document.parts)});
    }

    std::size_t groups() const { return m_groups.size(); }

    // The groups, each without a doubled folder and with the documents beside them that it does not
    // hold a file of the same name for: a readme beside the mods is about each of them.
    std::vector<Group> take() {
        for (Group& group : m_groups) {
            dropDoubledFolder(group.files, group.folderName);
            if (m_shared.empty())
                continue;
            std::unordered_set<std::string> own;
            for (const Candidate& file : group.files)
                own.insert(WindowsNames::caseKey(file.parts));
            for (const Candidate& document : m_shared) {
                if (!own.contains(WindowsNames::caseKey(document.parts)))
                    group.files.push_back(document);
            }
            std::ranges::sort(group.files, {}, &Candidate::file);
        }
        return std::move(m_groups);
    }

private:
    std::vector<Group> m_groups;
    std::map<std::pair<std::optional<ContentKind>, std::string>, std::size_t> m_byFolder;
    std::vector<Candidate> m_shared;
};

// Authors pack what they have in their own game folder: Mods/<name>/… and Cogs/<name>/…, each
// folder in them one mod or pack, with documents beside Mods/ and Cogs/ or loose in them.
std::optional<std::vector<Group>> inContentFolders(const std::vector<Candidate>& files) {
    Split split;
    for (const Candidate& file : files) {
        const std::optional<ContentKind> kind = contentFolderKind(firstPart(file.parts));
        const std::size_t count = partCount(file.parts);
        if (kind && count >= 3)
            split.add(file, 1, kind);
        else if (isDocument(lastPart(file.parts)) && (count == 1 || (kind && count == 2)))
            split.share(file);
        else
            return std::nullopt;
    }
    if (split.groups() == 0)
        return std::nullopt;
    return split.take();
}

// Whether one of files, right inside the folder they are relative to, is what is asked.
template <typename Predicate> bool holdsRightInside(const Group& group, Predicate is) {
    return std::ranges::any_of(
        group.files, [&](const Candidate& file) { return partCount(file.parts) == 1 && is(file.parts); });
}

// A cog pack's folders are flattened into one pack, unless two of them hold a cog of one name: then
// they are alternatives of the pack ("Pack/Option A/", "Pack/Option B/"), which one pack could not
// hold.
bool alternativePacks(const std::vector<Group>& groups) {
    if (!std::ranges::all_of(groups, [](const Group& group) { return holdsRightInside(group, isCog); }))
        return false;
    std::unordered_map<std::string, std::size_t> groupOfCog;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (const Candidate& file : groups[i].files) {
            if (partCount(file.parts) != 1 || !isCog(file.parts))
                continue;
            const auto [at, added] = groupOfCog.try_emplace(WindowsNames::caseKey(file.parts), i);
            if (!added && at->second != i)
                return true;
        }
    }
    return false;
}

// Several mods zipped side by side, each in its folder, or one in its folder with documents beside
// it; cog packs the same where they are alternatives (see alternativePacks). A single mod may hold
// folders of its own beside its .gob files, so the folders are taken for mods only where nothing
// else reads right: none one the game reads inside a mod, each holding a .gob right inside it (as
// the game loads them from a mod folder) once a doubled folder is dropped, and nothing beside them
// but documents. One such folder is named as a plain wrapper is, after the archive.
std::optional<std::vector<Group>> sideBySide(const std::vector<Candidate>& files) {
    Split split;
    for (const Candidate& file : files) {
        const bool loose = partCount(file.parts) == 1;
        if (loose && isDocument(file.parts))
            split.share(file);
        else if (!loose && !isGameFolder(firstPart(file.parts)))
            split.add(file, 0, std::nullopt);
        else
            return std::nullopt;
    }
    if (split.groups() == 0)
        return std::nullopt;
    std::vector<Group> groups = split.take();
    const bool mods = std::ranges::all_of(groups, [](const Group& group) {
        return holdsRightInside(group,
                                [](std::string_view name) { return endsWithIgnoringCase(name, ".gob"); });
    });
    if (!mods && !alternativePacks(groups))
        return std::nullopt;
    if (groups.size() == 1)
        groups.front().folderName.clear();
    return groups;
}

// The game's own layout is looked for at the archive's top and inside one folder around it
// ("JK/Mods/<name>/").
std::vector<Group> groupsOf(std::vector<Candidate> files) {
    if (auto groups = inContentFolders(files))
        return std::move(*groups);
    dropWrappingFolder(files);
    if (auto groups = inContentFolders(files))
        return std::move(*groups);
    if (auto groups = sideBySide(files))
        return std::move(*groups);
    return {Group{std::move(files), {}, std::nullopt}};
}

ContentKind kindOf(const std::vector<Candidate>& files, std::optional<ContentKind> droppedOn) {
    if (droppedOn == ContentKind::CogPack)
        return ContentKind::CogPack;
    bool anyCog = false;
    for (const Candidate& file : files) {
        if (isCog(lastPart(file.parts)))
            anyCog = true;
        else if (!isDocument(lastPart(file.parts)))
            return ContentKind::Mod;
    }
    return anyCog ? ContentKind::CogPack : ContentKind::Mod;
}

// Folders whose names differ only in case are one folder to Windows and the game: each takes the
// spelling of the first file placed in it.
class FolderSpellings {
public:
    std::string spelled(Parts parts) {
        std::string path;
        for (;;) {
            const std::size_t slash = parts.find('/');
            path += parts.substr(0, slash);
            if (slash == std::string_view::npos)
                return path;
            WindowsNames::caseKeyInto(path, m_key);
            path = m_first.try_emplace(m_key, path).first->second;
            path += '/';
            parts.remove_prefix(slash + 1);
        }
    }

private:
    std::unordered_map<std::string, std::string> m_first;
    std::string m_key;
};

// A name Windows cannot have would be written on Linux and never found by the game, or found as a
// device.
bool isUsablePath(Parts parts, bool flatten) {
    if (flatten)
        return ContentFolderName::isUsableName(lastPart(parts));
    for (;;) {
        if (!ContentFolderName::isUsableName(firstPart(parts)))
            return false;
        if (parts.find('/') == std::string_view::npos)
            return true;
        parts = partsAfter(parts, 1);
    }
}

// Where each file goes, and the files whose names Windows cannot have into unusable. Two entries of
// one path (in any letter case) are one file to the game: the later one wins, as unzipping over a
// folder would have it.
std::vector<ArchivePlacement> placementsOf(const KeptEntries& kept, const std::vector<Candidate>& files,
                                           ContentKind kind, std::vector<std::size_t>& unusable) {
    std::vector<ArchivePlacement> placed;
    placed.reserve(files.size());
    FolderSpellings folders;
    for (const Candidate& file : files) {
        const bool flatten = kind == ContentKind::CogPack && isCog(lastPart(file.parts));
        if (!isUsablePath(file.parts, flatten)) {
            unusable.push_back(file.file);
            continue;
        }
        const KeptFile& listed = kept.files[file.file];
        placed.push_back(ArchivePlacement{
            listed.entry, flatten ? std::string(lastPart(file.parts)) : folders.spelled(file.parts),
            listed.size, listed.nameKey});
    }
    dropOverwritten(placed);
    return placed;
}

// Cogs of one name from different folders would land on one file of the pack.
std::vector<std::string> cogClashes(const KeptEntries& kept, const std::vector<Candidate>& files) {
    std::map<std::string, std::map<std::string, std::string>> folderByName;
    for (const Candidate& file : files) {
        if (!isCog(lastPart(file.parts)))
            continue;
        folderByName[WindowsNames::caseKey(lastPart(file.parts))].try_emplace(
            WindowsNames::caseKey(folderOf(file.parts)), kept.storedName(file.file));
    }
    std::vector<std::string> clashing;
    for (const auto& [name, folders] : folderByName) {
        if (folders.size() < 2)
            continue;
        for (const auto& [folder, entryName] : folders)
            clashing.push_back(entryName);
    }
    return clashing;
}

// A path that is a file and also the folder of another file cannot be written.
std::vector<std::string> fileFolderClashes(const std::vector<ArchivePlacement>& placed) {
    std::unordered_set<std::string> folders;
    for (const ArchivePlacement& placement : placed) {
        const std::string key = WindowsNames::caseKey(placement.path);
        for (std::size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1))
            folders.insert(key.substr(0, slash));
    }
    std::vector<std::string> clashing;
    for (const ArchivePlacement& placement : placed) {
        if (folders.contains(WindowsNames::caseKey(placement.path)))
            clashing.push_back(placement.path);
    }
    return clashing;
}

bool isTooLong(std::string_view path) {
    if (path.size() > LongestPath)
        return true;
    for (;;) {
        if (firstPart(path).size() > LongestName)
            return true;
        if (path.find('/') == std::string_view::npos)
            return false;
        path = partsAfter(path, 1);
    }
}

// The paths of placed that cannot be written, cut short for a box: the end of a name that long is
// no help in finding it.
std::vector<std::string> tooLong(const std::vector<ArchivePlacement>& placed) {
    std::vector<std::string> paths;
    for (const ArchivePlacement& placement : placed) {
        if (!isTooLong(placement.path))
            continue;
        std::string shown = placement.path.substr(0, LongNameShown);
        // Not inside a character of several bytes.
        while (shown.size() < placement.path.size() && !shown.empty() &&
               (static_cast<unsigned char>(placement.path[shown.size()]) & 0xC0) == 0x80)
            shown.pop_back();
        paths.push_back(shown + "\u2026");
    }
    return paths;
}

// A listing can claim any size; a sum that wraps around would pass every check after it.
std::uint64_t plus(std::uint64_t bytes, std::uint64_t more) {
    return more > std::numeric_limits<std::uint64_t>::max() - bytes
               ? std::numeric_limits<std::uint64_t>::max()
               : bytes + more;
}

std::uint64_t bytesOf(const std::vector<ArchivePlacement>& placed) {
    std::uint64_t bytes = 0;
    for (const ArchivePlacement& placement : placed)
        bytes = plus(bytes, placement.size);
    return bytes;
}

bool isBomb(std::uint64_t bytes, std::uint64_t archiveBytes) {
    const std::uint64_t ratioLimit = archiveBytes > std::numeric_limits<std::uint64_t>::max() / BombRatio
                                         ? std::numeric_limits<std::uint64_t>::max()
                                         : archiveBytes * BombRatio;
    return bytes > ratioLimit && bytes > BombFloorBytes;
}

std::string nothingToInstall(ContentKind kind, const std::vector<ArchivePlacement>& placed) {
    if (kind == ContentKind::CogPack) {
        for (const ArchivePlacement& placement : placed) {
            if (isCog(placement.path))
                return {};
        }
        return "the archive holds no .cog files";
    }
    for (const ArchivePlacement& placement : placed) {
        if (!isDocument(placement.path))
            return {};
    }
    return placed.empty() ? "the archive holds no files to install"
                          : "the archive holds only documents and pictures, nothing for the game";
}

// Why what would be written for one mod or pack cannot be, or empty.
std::string refusalOf(const KeptEntries& kept, const std::vector<Candidate>& files, const ArchivePlan& plan) {
    if (plan.kind == ContentKind::CogPack) {
        const std::vector<std::string> clashes = cogClashes(kept, files);
        if (!clashes.empty())
            return "the archive holds cogs of the same name in different folders: " + namesOf(clashes);
    }
    const std::vector<std::string> clashes = fileFolderClashes(plan.files);
    if (!clashes.empty())
        return "the archive holds files that are also folders: " + namesOf(clashes);
    const std::vector<std::string> longPaths = tooLong(plan.files);
    if (!longPaths.empty())
        return "the archive holds paths too long to be written: " + namesOf(longPaths);
    return nothingToInstall(plan.kind, plan.files);
}

ArchivePlan planOf(const KeptEntries& kept, const Group& group, const std::string& archiveName,
                   std::optional<ContentKind> droppedOn) {
    ArchivePlan plan;
    plan.kind = group.kind ? *group.kind : kindOf(group.files, droppedOn);
    plan.name = ContentFolderName::safe(group.folderName);
    if (plan.name.empty())
        plan.name = archiveName;
    if (plan.name.empty())
        plan.name = plan.kind == ContentKind::Mod ? "New Mod" : "New Cog Pack";
    std::vector<std::size_t> unusable;
    plan.files = placementsOf(kept, group.files, plan.kind, unusable);
    for (const std::size_t file : unusable)
        plan.skipped.push_back(kept.storedName(file));
    plan.bytes = bytesOf(plan.files);
    plan.refusal = refusalOf(kept, group.files, plan);
    return plan;
}

// Why nothing of the archive may be installed, or empty. A mod that cannot be installed refuses the
// others with it, so that the player is told of the archive once and can look at it as a whole.
std::string archiveRefusal(const KeptEntries& kept, const std::vector<ArchivePlan>& plans,
                           std::uint64_t archiveBytes) {
    if (!kept.escaping.empty())
        return "the archive names files outside its own folder: " + namesOf(kept.escaping);
    if (!kept.encrypted.empty())
        return "password-protected archives are not supported: " + namesOf(kept.encrypted);
    std::uint64_t bytes = 0;
    for (const ArchivePlan& plan : plans) {
        if (!plan.refusal.empty())
            return plan.refusal;
        bytes = plus(bytes, plan.bytes);
    }
    // Weighed over all the mods together, as all of them come out of the one archive.
    if (isBomb(bytes, archiveBytes))
        return "the archive would unpack to " + sizeText(bytes).toStdString() +
               ", more than a hundred times its size; it is refused as a damaged or hostile archive";
    return {};
}

} // namespace

struct ArchivePlanner::Listed : KeptEntries {};

ArchivePlanner::ArchivePlanner() : m_listed(std::make_unique<Listed>()) {}

ArchivePlanner::~ArchivePlanner() = default;

void ArchivePlanner::add(const ArchiveEntry& entry) {
    m_listed->add(entry);
}

std::vector<ArchivePlan> ArchivePlanner::plans(std::uint64_t archiveBytes, const std::string& archiveFileName,
                                               std::optional<ContentKind> droppedOn) const {
    const KeptEntries& kept = *m_listed;
    std::vector<Candidate> files;
    files.reserve(kept.files.size());
    for (std::size_t i = 0; i < kept.files.size(); ++i)
        files.push_back(Candidate{i, kept.pathOf(i)});
    const std::string archiveName = ContentFolderName::fromArchiveFileName(archiveFileName);
    std::vector<ArchivePlan> plans;
    for (const Group& group : groupsOf(std::move(files)))
        plans.push_back(planOf(kept, group, archiveName, droppedOn));
    std::string refusal = archiveRefusal(kept, plans, archiveBytes);
    if (!refusal.empty()) {
        plans.resize(1);
        plans.front().refusal = std::move(refusal);
        plans.front().files.clear();
        plans.front().bytes = 0;
    }
    plans.front().skipped.insert(plans.front().skipped.begin(), kept.skipped.begin(), kept.skipped.end());
    return plans;
}

std::vector<ArchivePlan> planArchive(const ArchiveListing& listing, const std::string& archiveFileName,
                                     std::optional<ContentKind> droppedOn) {
    ArchivePlanner planner;
    for (const ArchiveEntry& entry : listing.entries)
        planner.add(entry);
    return planner.plans(listing.archiveBytes, archiveFileName, droppedOn);
}
