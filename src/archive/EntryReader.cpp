#include "archive/EntryReader.h"

#include "archive/ArchiveNames.h"
#include "linux/UniqueFd.h"
#include "linux/UnixPaths.h"

#include <archive.h>
#include <archive_entry.h>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <new>
#include <sys/stat.h>

namespace {

// Large enough that reading costs few system calls; libarchive holds one such buffer.
constexpr std::size_t ReadBlockBytes = 256 * 1024;

const std::string PasswordProtected = "password-protected archives are not supported";

// A system error's text as a reason inside a sentence: "permission denied".
std::string reasonOf(int error) {
    std::string reason = std::strerror(error);
    if (!reason.empty())
        reason.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(reason.front())));
    return reason;
}

bool isGobName(const std::string& name) {
    constexpr std::string_view Extension = ".gob";
    if (name.size() < Extension.size())
        return false;
    for (std::size_t i = 0; i < Extension.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[name.size() - Extension.size() + i]);
        if (std::tolower(c) != Extension[i])
            return false;
    }
    return true;
}

ArchiveEntry::Kind kindOf(::archive_entry* header) {
    // A hard link in a tar is a regular file's header that names another entry for its data.
    if (::archive_entry_hardlink(header))
        return ArchiveEntry::Kind::HardLink;
    switch (::archive_entry_filetype(header)) {
    case AE_IFREG:
        return ArchiveEntry::Kind::File;
    case AE_IFDIR:
        return ArchiveEntry::Kind::Folder;
    case AE_IFLNK:
        return ArchiveEntry::Kind::SymbolicLink;
    default:
        return ArchiveEntry::Kind::Other;
    }
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
    return path;
}

} // namespace

EntryReader::EntryReader(const std::string& path)
    : m_path(withoutTrailingSlashes(path)), m_shownName(lastComponent(m_path)) {
    struct stat info;
    if (::stat(m_path.c_str(), &info) != 0)
        throw ArchiveError("Cannot read '" + m_path + "': " + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) {
        m_source = Source::Folder;
    } else if (S_ISREG(info.st_mode)) {
        m_source = isGobName(m_shownName) ? Source::SingleFile : Source::Archive;
        m_bytes = static_cast<std::uint64_t>(info.st_size);
        // libarchive reports a file it cannot open as it reports a damaged one; the player is told
        // why the file itself cannot be read.
        if (const UniqueFd readable(::open(m_path.c_str(), O_RDONLY | O_CLOEXEC)); readable.get() < 0)
            throw ArchiveError("'" + m_shownName + "' cannot be read (" + reasonOf(errno) + ")");
    } else {
        throw ArchiveError("'" + m_path + "' is neither a file nor a folder");
    }
    try {
        if (m_source == Source::Archive)
            openArchive();
        else
            openFromDisk();
    } catch (...) {
        // A constructor that throws runs no destructor: what the open took is given back here.
        release();
        throw;
    }
}

EntryReader::~EntryReader() {
    release();
}

void EntryReader::release() {
    if (m_archive)
        ::archive_read_free(m_archive);
    if (m_header)
        ::archive_entry_free(m_header);
    m_archive = nullptr;
    m_header = nullptr;
}

void EntryReader::openArchive() {
    m_archive = ::archive_read_new();
    if (!m_archive)
        throw std::bad_alloc();
    // Only the kinds players are handed. Not every kind libarchive knows: its "raw" and "empty"
    // readers take any file for an archive, and its streaming zip reader takes a zip cut short,
    // central directory and all, for a whole one.
    ::archive_read_support_format_zip_seekable(m_archive);
    ::archive_read_support_format_7zip(m_archive);
    ::archive_read_support_format_rar(m_archive);
    ::archive_read_support_format_rar5(m_archive);
    ::archive_read_support_format_tar(m_archive);
    // The compressions built into the library: none of these starts an outside program.
    for (const auto support : {::archive_read_support_filter_gzip, ::archive_read_support_filter_bzip2,
                               ::archive_read_support_filter_xz, ::archive_read_support_filter_lzma,
                               ::archive_read_support_filter_lzip, ::archive_read_support_filter_zstd,
                               ::archive_read_support_filter_lz4, ::archive_read_support_filter_compress})
        support(m_archive);
    // Names a zip or rar 4 does not mark as Unicode are in the packing machine's DOS code page:
    // CP437 on the machines these archives come from.
    ::archive_read_set_format_option(m_archive, "zip", "hdrcharset", "CP437");
    ::archive_read_set_format_option(m_archive, "rar", "hdrcharset", "CP437");
    if (::archive_read_open_filename(m_archive, m_path.c_str(), ReadBlockBytes) == ARCHIVE_OK)
        return;
    // libarchive tells a format it does not know by EILSEQ (ARCHIVE_ERRNO_FILE_FORMAT inside it).
    if (::archive_errno(m_archive) == EILSEQ)
        throw ArchiveError("'" + m_shownName +
                           "' is not a zip, 7z, rar or tar archive, or it is damaged or cut short");
    failed("");
}

void EntryReader::openFromDisk() {
    m_archive = ::archive_read_disk_new();
    m_header = ::archive_entry_new();
    if (!m_archive || !m_header)
        throw std::bad_alloc();
    // The path handed over may be a link to the folder; nothing inside it is followed.
    ::archive_read_disk_set_symlink_hybrid(m_archive);
    ::archive_read_disk_set_behavior(m_archive, ARCHIVE_READDISK_NO_XATTR | ARCHIVE_READDISK_NO_ACL |
                                                    ARCHIVE_READDISK_NO_FFLAGS);
    if (::archive_read_disk_open(m_archive, m_path.c_str()) != ARCHIVE_OK)
        failed("");
    // The folder itself comes first, and is not one of its entries; the next call goes into it.
    if (m_source == Source::Folder)
        next();
}

bool EntryReader::next() {
    ::archive_entry* header = m_header;
    int result = ARCHIVE_OK;
    if (m_source == Source::Archive) {
        result = ::archive_read_next_header(m_archive, &header);
    } else {
        if (m_entry.kind == ArchiveEntry::Kind::Folder)
            ::archive_read_disk_descend(m_archive);
        result = ::archive_read_next_header2(m_archive, header);
    }
    m_entry = ArchiveEntry();
    if (result == ARCHIVE_EOF)
        return false;
    // A warning on a header is a name that did not convert cleanly, which utf8Name() still reads.
    if (result < ARCHIVE_WARN)
        failed("");
    m_entry.name = nameOf(header);
    m_entry.kind = kindOf(header);
    if (m_entry.kind == ArchiveEntry::Kind::File && ::archive_entry_size_is_set(header))
        m_entry.size = static_cast<std::uint64_t>(::archive_entry_size(header));
    if (m_source == Source::Folder)
        m_bytes += m_entry.size;
    m_entry.encrypted = ::archive_entry_is_encrypted(header) != 0;
    if (const char* target = ::archive_entry_hardlink(header); target)
        m_entry.linkTarget = utf8Name(target);
    else if (const char* link = ::archive_entry_symlink(header); link)
        m_entry.linkTarget = utf8Name(link);
    return true;
}

std::string EntryReader::nameOf(::archive_entry* header) const {
    const char* stored = ::archive_entry_pathname(header);
    if (!stored)
        stored = ::archive_entry_pathname_utf8(header);
    if (!stored)
        throw ArchiveError("'" + m_shownName + "' holds an entry whose name cannot be read");
    if (m_source == Source::SingleFile)
        return utf8Name(m_shownName);
    if (m_source == Source::Archive)
        return utf8Name(stored);
    // The disk reader names everything below the folder by the folder's path, then '/'.
    const std::string_view full(stored);
    const std::size_t prefix = m_path == "/" ? 1 : m_path.size() + 1;
    return utf8Name(full.size() > prefix ? full.substr(prefix) : std::string_view());
}

bool EntryReader::read(DataBlock& block) {
    la_int64_t offset = 0;
    const int result = ::archive_read_data_block(m_archive, &block.data, &block.size, &offset);
    if (result == ARCHIVE_EOF)
        return false;
    // A warning here is a checksum that does not match: data other than what was packed.
    if (result != ARCHIVE_OK)
        failed(m_entry.name);
    block.offset = offset;
    return true;
}

void EntryReader::failed(const std::string& entry) const {
    const char* reason = ::archive_error_string(m_archive);
    const int error = ::archive_errno(m_archive);
    // libarchive gives no text and no error for some archives cut short (a 7z without its header):
    // an error of 0 would read "Success".
    const std::string because = reason ? reason : error != 0 ? std::strerror(error) : "";
    const std::string colonBecause = because.empty() ? "" : ": " + because;
    if (m_source == Source::Folder && !entry.empty())
        throw ArchiveError("Cannot read '" + m_path + "/" + entry + "'" + colonBecause);
    if (m_source != Source::Archive)
        throw ArchiveError("Cannot read '" + m_path + "'" + colonBecause);
    if (m_entry.encrypted || ::archive_read_has_encrypted_entries(m_archive) > 0)
        throw ArchiveError("'" + m_shownName + "': " + PasswordProtected);
    const std::string which = entry.empty() ? "" : " (at '" + entry + "')";
    // How libarchive names a compression it lacks, such as a zip's Deflate64, in every format.
    if (because.starts_with("Unsupported"))
        throw ArchiveError("'" + m_shownName + "' is packed in a way this program cannot unpack" + which +
                           ": " + because);
    throw ArchiveError("'" + m_shownName + "' is damaged or cut short" + which + colonBecause);
}
