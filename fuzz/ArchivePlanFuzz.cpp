// Plans an arbitrary listing, as a downloaded archive can name its entries anything. Whatever the
// listing, the plans must either be one that refuses or place only plain, unlocked files on relative
// paths that stay inside each new folder, each once, with their sizes summed without wrapping round,
// under folder names the game can take.
//
// Input: a byte choosing the list dropped on, eight bytes of the archive's own size, the archive's
// file name up to '\n', then entries: a byte of kind and lock, a byte of size, the name up to '\n'.
#include "core/content/ArchivePlan.h"
#include "core/content/ContentFolderName.h"
#include "core/content/WindowsNames.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::uint64_t Most = std::numeric_limits<std::uint64_t>::max();

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_text(reinterpret_cast<const char*>(data), size) {}

    bool atEnd() const { return m_at >= m_text.size(); }
    std::uint8_t byte() { return atEnd() ? 0 : static_cast<std::uint8_t>(m_text[m_at++]); }
    std::string line() {
        const std::size_t end = std::min(m_text.find('\n', m_at), m_text.size());
        std::string text(m_text.substr(m_at, end - m_at));
        m_at = end + 1;
        return text;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

ArchiveEntry entryFrom(Reader& in) {
    const std::uint8_t flags = in.byte();
    const std::uint8_t sizeCode = in.byte();
    ArchiveEntry entry;
    entry.kind = static_cast<ArchiveEntry::Kind>(flags % 5);
    entry.encrypted = (flags & 0x80) != 0;
    entry.size = sizeCode >= 64 ? Most - sizeCode : std::uint64_t{1} << sizeCode;
    entry.name = in.line();
    return entry;
}

void check(bool holds) {
    if (!holds)
        std::abort();
}

bool staysInside(const std::string& path) {
    if (path.empty() || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = std::string_view(path).substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        const bool letter =
            !part.empty() && ((part[0] >= 'a' && part[0] <= 'z') || (part[0] >= 'A' && part[0] <= 'Z'));
        if (start == 0 && letter && part.size() >= 2 && part[1] == ':')
            return false;
        if (end == path.size())
            return true;
        start = end + 1;
    }
}

void checkPlacements(const ArchiveListing& listing, const ArchivePlan& plan) {
    check(!plan.files.empty());
    std::unordered_set<std::string> paths;
    std::uint64_t bytes = 0;
    for (const ArchivePlacement& placement : plan.files) {
        check(placement.entry < listing.entries.size());
        const ArchiveEntry& entry = listing.entries[placement.entry];
        check(entry.kind == ArchiveEntry::Kind::File && !entry.encrypted);
        check(staysInside(placement.path));
        check(paths.insert(WindowsNames::caseKey(placement.path)).second);
        bytes = entry.size > Most - bytes ? Most : bytes + entry.size;
    }
    check(bytes == plan.bytes);
}

// Whether every part of a stored name is one Windows can have.
bool usableParts(std::string_view name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (!part.empty() && !ContentFolderName::isUsableName(part))
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    const std::uint8_t list = in.byte();
    const std::optional<ContentKind> droppedOn =
        list % 3 == 0 ? std::nullopt : std::optional(list % 3 == 1 ? ContentKind::Mod : ContentKind::CogPack);
    ArchiveListing listing;
    for (int i = 0; i < 8; ++i)
        listing.archiveBytes = listing.archiveBytes << 8 | in.byte();
    const std::string archiveName = in.line();
    while (!in.atEnd())
        listing.entries.push_back(entryFrom(in));

    const std::vector<ArchivePlan> plans = planArchive(listing, archiveName, droppedOn);
    check(!plans.empty());
    // What may be left out: links and devices, and files with a part Windows cannot name.
    std::unordered_set<std::string> leftOut;
    for (const ArchiveEntry& entry : listing.entries) {
        if (entry.kind != ArchiveEntry::Kind::File && entry.kind != ArchiveEntry::Kind::Folder)
            leftOut.insert(entry.name);
        else if (entry.kind == ArchiveEntry::Kind::File && !usableParts(entry.name))
            leftOut.insert(entry.name);
    }
    for (const ArchivePlan& plan : plans) {
        check(ContentFolderName::isSafe(plan.name));
        if (plan.refusal.empty())
            checkPlacements(listing, plan);
        else
            check(plan.files.empty() && plans.size() == 1);
        for (const std::string& skipped : plan.skipped)
            check(leftOut.contains(skipped));
    }
    return 0;
}
