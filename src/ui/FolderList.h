#pragma once

#include <QListWidget>
#include <string>

class FileSystem;

// The game folder picker's folder list: the folders from the root down to the current folder, then
// the current folder's own subfolders. A double click or Enter on an entry opens it, making it the
// current folder; merely highlighting an entry changes nothing. Folders are kept as the raw bytes
// of their paths, so names that are not valid UTF-8 still lead back to their folder.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    FolderList(FileSystem& files, const std::string& startFolder, QWidget* parent);

    // Absolute, without a trailing '/' except for the root, which is "/".
    const std::string& path() const { return m_path; }
    // Opens folder if it is one; otherwise only reads the current folder again, as an entry that
    // vanished since it was listed should.
    void setPath(const std::string& folder);

    // The folder an entry stands for.
    std::string entryPath(int row) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refill();

    FileSystem& m_files;
    std::string m_path;
};
