#pragma once

#include "linux/UniqueFd.h"

#include <string>

// Creates files and folders below one folder through that folder's descriptor alone: each part of a
// path is opened relative to the one before it and never through a link, so that nothing lands
// outside the folder whatever the path says or whatever links stand in it, planted by an earlier
// entry or by anyone else.
class FolderWriter {
public:
    // Throws FileSystemError when folder cannot be opened.
    explicit FolderWriter(const std::string& folder);

    // A new file at path ('/' between its parts), creating the folders before it. Throws
    // ArchiveError for a path with an empty, "." or ".." part, FileSystemError when something
    // stands at path already or it cannot be created.
    UniqueFd createFile(const std::string& path);

    // The folder at path and those before it; one that is there already is fine.
    void makeFolders(const std::string& path);

    // The full path of path below the folder, for messages.
    std::string fullPath(const std::string& path) const { return m_folder + path; }

private:
    // The descriptor of the folder that holds path's last part, made when missing.
    int parentOf(const std::string& path);

    std::string m_folder; // ends in '/'
    UniqueFd m_root;
    // The last parent opened: archives keep a folder's files together, so most files need no walk.
    std::string m_lastParent;
    UniqueFd m_lastParentFd;
};
