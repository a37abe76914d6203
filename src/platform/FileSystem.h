#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a listing asks for. Hidden entries are never yielded, whatever is asked.
enum class EntryKinds { Files, FilesAndFolders };

// What a path names. A link counts as what it points to, so a dangling link names nothing.
enum class EntryKind { None, File, Folder, Other };

// Folders made by makeUnpackFolder start with this, so that a leftover one is known as ours.
inline constexpr char UnpackFolderPrefix[] = ".oxbrindle-unpack-";

class FileSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The operations the game folder code needs. Paths are byte strings with '/' between folders; a
// path ending in '/' names a folder's contents. Game folders come from Windows, so implementations
// match each path component ignoring letter case when the exact name is missing. Listings may run
// on several threads at once.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A path ending in '/' yields the entries inside that folder, in the order the file system
    // reports them, never "." or "..". Any other path yields its own stored name when it exists and
    // is of a kind asked for. A missing folder yields nothing.
    virtual std::vector<std::string> listEntries(const std::string& path, EntryKinds kinds) = 0;

    // The same entries, handed to visit one by one as they are read; the view lasts for the call
    // only. Spares the copies when every name is looked at once and then dropped.
    virtual void visitEntries(const std::string& path, EntryKinds kinds,
                              const std::function<void(std::string_view)>& visit) {
        for (const std::string& name : listEntries(path, kinds))
            visit(name);
    }

    // What is at path, its name matched as a listing matches it; hidden names count too.
    virtual EntryKind kindAt(const std::string& path) = 0;

    // The names of every folder in folder (with or without its final '/'), links to folders and
    // hidden ones included, in the order the file system reports them, without "." and "..": what a
    // person may browse into while looking for the game, which often sits under a hidden folder
    // such as ~/.wine. A missing folder yields nothing.
    virtual std::vector<std::string> listFolders(const std::string& folder) = 0;

    // Copies one file, replacing a file already at destination. Creates no folder.
    virtual void copyReplacing(const std::string& source, const std::string& destination) = 0;

    // Creates one folder whose parent exists; fails when it exists already.
    virtual void makeFolder(const std::string& path) = 0;

    // Removes one folder, which must be empty; a link is never followed to one.
    virtual void removeEmptyFolder(const std::string& path) = 0;

    // Deletes one plain file; a link is deleted itself, never what it points to.
    virtual void deleteFile(const std::string& path) = 0;

    // Gives a plain file a new path on the same disk, in one step. Fails when something is at
    // destination already, or when the move would need a copy.
    virtual void moveFile(const std::string& source, const std::string& destination) = 0;

    // The size in bytes of what path names, links followed: 0 for anything but a plain file, or when
    // it is gone.
    virtual std::uint64_t fileSize(const std::string& path) = 0;

    // Up to limit bytes from the start of a plain file, links followed. Throws FileSystemError when
    // it cannot be read or is no plain file (a named pipe there must not hold the reader).
    virtual std::string readStart(const std::string& path, std::size_t limit) = 0;

    // Whether two files hold the same bytes. Sizes are compared first, so files that differ there are
    // never read. False when either cannot be read: such a file cannot be shown to be a copy.
    virtual bool sameContent(const std::string& first, const std::string& second) = 0;

    // Deletes what a copy of this program's that was cut short (a killed program, a lost power) left
    // in folder: hidden temporary files and unpack folders no later copy would ever look at. Fails
    // silently.
    virtual void removeOwnLeftovers(const std::string& folder) = 0;

    // The bytes this program may still write on the disk that holds path.
    virtual std::uint64_t freeBytes(const std::string& path) = 0;

    // Makes a new, empty, hidden folder in folder, named UnpackFolderPrefix and an ending no other
    // entry there has; returns its path, without a final '/'.
    virtual std::string makeUnpackFolder(const std::string& folder) = 0;

    // Removes a folder made by makeUnpackFolder and everything in it. A link inside is removed
    // itself, never followed. Fails for a folder not named as makeUnpackFolder names them.
    virtual void removeUnpackFolder(const std::string& path) = 0;

    // Gives a folder a new path on the same disk, in one step. Fails when anything is at destination
    // already, in any letter case, or when the move would need a copy.
    virtual void moveFolder(const std::string& source, const std::string& destination) = 0;

    // Many copies into one folder. Finding a destination under another letter case can mean reading
    // the whole folder; a batch may do that once for all its copies, so nothing else should change
    // the folder while the batch is in use.
    class FolderCopies {
    public:
        virtual ~FolderCopies() = default;
        // copyReplacing from source to the folder followed by name.
        virtual void copyReplacing(const std::string& source, const std::string& name) = 0;
    };
    // Fails when the folder does not exist.
    virtual std::unique_ptr<FolderCopies> copiesInto(const std::string& folder);
};

inline std::unique_ptr<FileSystem::FolderCopies> FileSystem::copiesInto(const std::string& folder) {
    class OneByOne : public FolderCopies {
    public:
        OneByOne(FileSystem& files, std::string folder) : m_files(files), m_folder(std::move(folder)) {}
        void copyReplacing(const std::string& source, const std::string& name) override {
            m_files.copyReplacing(source, m_folder + name);
        }

    private:
        FileSystem& m_files;
        std::string m_folder;
    };
    if (kindAt(folder) != EntryKind::Folder)
        throw FileSystemError("Cannot write into '" + folder + "': no such folder");
    return std::make_unique<OneByOne>(*this, folder);
}
