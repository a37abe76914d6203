#include "support/TestArchives.h"

#include "archive/Utf8Locale.h"

#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <stdexcept>

namespace {

struct WriterFree {
    void operator()(::archive* writer) const { ::archive_write_free(writer); }
};
struct EntryFree {
    void operator()(::archive_entry* entry) const { ::archive_entry_free(entry); }
};

void check(::archive* writer, int result, const std::string& doing) {
    if (result < ARCHIVE_WARN) {
        const char* reason = ::archive_error_string(writer);
        throw std::runtime_error(doing + ": " + (reason ? reason : "failed"));
    }
}

void writeEntry(::archive* writer, const TestEntry& entry) {
    const std::unique_ptr<::archive_entry, EntryFree> header(::archive_entry_new());
    ::archive_entry_set_pathname(header.get(), entry.name.c_str());
    ::archive_entry_set_mtime(header.get(), 1'000'000'000, 0);
    switch (entry.kind) {
    case ArchiveEntry::Kind::Folder:
        ::archive_entry_set_filetype(header.get(), AE_IFDIR);
        ::archive_entry_set_perm(header.get(), 0755);
        break;
    case ArchiveEntry::Kind::SymbolicLink:
        ::archive_entry_set_filetype(header.get(), AE_IFLNK);
        ::archive_entry_set_perm(header.get(), 0777);
        ::archive_entry_set_symlink(header.get(), entry.linkTarget.c_str());
        break;
    case ArchiveEntry::Kind::HardLink:
        ::archive_entry_set_filetype(header.get(), AE_IFREG);
        ::archive_entry_set_perm(header.get(), 0644);
        ::archive_entry_set_hardlink(header.get(), entry.linkTarget.c_str());
        break;
    default:
        ::archive_entry_set_filetype(header.get(), AE_IFREG);
        ::archive_entry_set_perm(header.get(), 0644);
        ::archive_entry_set_size(header.get(), static_cast<la_int64_t>(entry.content.size()));
    }
    check(writer, ::archive_write_header(writer, header.get()), "header of " + entry.name);
    if (entry.kind == ArchiveEntry::Kind::File && !entry.content.empty() &&
        ::archive_write_data(writer, entry.content.data(), entry.content.size()) < 0)
        check(writer, ARCHIVE_FATAL, "data of " + entry.name);
}

} // namespace

void PrintTo(const ArchiveEntry& entry, std::ostream* out) {
    static const char* const Kinds[] = {"file", "folder", "symbolic link", "hard link", "other"};
    *out << '{' << Kinds[static_cast<int>(entry.kind)] << " \"" << entry.name << "\", " << entry.size
         << " bytes" << (entry.encrypted ? ", encrypted" : "");
    if (!entry.linkTarget.empty())
        *out << " to \"" << entry.linkTarget << '"';
    *out << '}';
}

void writeTestArchive(const std::filesystem::path& file, const TestArchiveFormat& format,
                      const std::vector<TestEntry>& entries) {
    // Names are taken in the current locale's character set: UTF-8 here, so that a writer option
    // can store them in another.
    const Utf8Locale utf8;
    const std::unique_ptr<::archive, WriterFree> writer(::archive_write_new());
    ::archive* w = writer.get();
    check(w, ::archive_write_set_format_by_name(w, format.format.c_str()), "format");
    if (!format.filter.empty())
        check(w, ::archive_write_add_filter_by_name(w, format.filter.c_str()), "filter");
    if (!format.options.empty())
        check(w, ::archive_write_set_options(w, format.options.c_str()), "options");
    if (!format.passphrase.empty())
        check(w, ::archive_write_set_passphrase(w, format.passphrase.c_str()), "passphrase");
    check(w, ::archive_write_open_filename(w, file.c_str()), "open");
    for (const TestEntry& entry : entries)
        writeEntry(w, entry);
    check(w, ::archive_write_close(w), "close");
}
