#include "ui/FolderList.h"

#include "core/content/WindowsNames.h"
#include "platform/FileSystem.h"

#include <QKeyEvent>
#include <QStyle>
#include <algorithm>
#include <filesystem>

namespace {

constexpr int PathRole = Qt::UserRole;

std::string normalized(const std::string& given) {
    const std::string folder =
        given.starts_with('/') ? given : std::filesystem::current_path().string() + '/' + given;
    std::string path;
    for (std::size_t start = 0; start < folder.size();) {
        auto end = folder.find('/', start);
        if (end == std::string::npos)
            end = folder.size();
        const std::string component = folder.substr(start, end - start);
        if (component == "..") {
            const auto slash = path.rfind('/');
            path.erase(slash == std::string::npos ? 0 : slash);
        } else if (!component.empty() && component != ".") {
            path += '/' + component;
        }
        start = end + 1;
    }
    return path.empty() ? "/" : path;
}

std::string child(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The subfolders, links to folders among them, sorted as a Windows folder list sorts them. Folders
// whose names start with a dot come last but are listed: under Wine the game usually lives in one
// (~/.wine/drive_c/...), and this list is the only way to reach it. A folder that cannot be read
// shows none.
std::vector<std::string> subfolders(FileSystem& files, const std::string& folder) {
    std::vector<std::string> names;
    try {
        names = files.listFolders(folder);
    } catch (const FileSystemError&) {
        return names;
    }
    WindowsNames::sortAsListed(names);
    std::stable_partition(names.begin(), names.end(),
                          [](const std::string& name) { return !name.starts_with('.'); });
    return names;
}

} // namespace

FolderList::FolderList(FileSystem& files, const std::string& startFolder, QWidget* parent)
    : QListWidget(parent), m_files(files) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { setPath(entryPath(row(item))); });
    m_path = normalized(startFolder);
    refill();
}

void FolderList::setPath(const std::string& folder) {
    const std::string path = normalized(folder);
    if (m_files.kindAt(path) == EntryKind::Folder)
        m_path = path;
    refill();
}

std::string FolderList::entryPath(int row) const {
    return item(row)->data(PathRole).toByteArray().toStdString();
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        setPath(entryPath(currentRow()));
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FolderList::refill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto add = [this](const std::string& path, const std::string& name, int depth, const QIcon& icon) {
        const QString indent(depth * 2, QLatin1Char(' '));
        auto* entry = new QListWidgetItem(
            icon, indent + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        entry->setData(PathRole, QByteArray(path.data(), static_cast<qsizetype>(path.size())));
        addItem(entry);
    };

    add("/", "/", 0, open);
    int depth = 0;
    for (std::size_t start = 1; start < m_path.size();) {
        auto end = m_path.find('/', start);
        if (end == std::string::npos)
            end = m_path.size();
        add(m_path.substr(0, end), m_path.substr(start, end - start), ++depth, open);
        start = end + 1;
    }
    const int current = count() - 1;
    for (const std::string& name : subfolders(m_files, m_path))
        add(child(m_path, name), name, depth + 1, closed);
    setCurrentRow(current);
}
