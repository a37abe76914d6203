#include "ui/GameFolderWindow.h"

#include "core/GameProgram.h"
#include "core/Guarded.h"
#include "core/installs/InstallFinder.h"
#include "core/settings/Settings.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "ui/FolderList.h"
#include "ui/InstallList.h"
#include "ui/Look.h"
#include "ui/WorkerCall.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QRect>

GameFolderWindow::GameFolderWindow(Settings& settings, FileSystem& files, MessageBoxes& boxes,
                                   InstallFinder& installs, UncaughtFailures& failures,
                                   const std::string& startFolder, std::vector<Install> found)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_settings(settings),
      m_files(files), m_boxes(boxes), m_installs(installs), m_failures(failures) {
    setObjectName(QStringLiteral("gameFolderDialog"));
    setWindowTitle(QStringLiteral("Select JK.EXE Folder:"));

    // The found installs go on top; the folder list and its button keep their sizes and move down by
    // the list's height.
    int below = 0;
    if (!found.empty()) {
        m_installList = new InstallList(std::move(found), this);
        m_installList->setObjectName(QStringLiteral("installList"));
        m_installList->move(0, 0);
        below = m_installList->height();
        connect(m_installList, &InstallList::picked, this,
                guarded(failures, [this](int row) { acceptInstall(row); }));
    }
    setFixedSize(312, 182 + below);
    m_folderList = new FolderList(files, startFolder, this);
    m_folderList->setObjectName(QStringLiteral("folderList"));
    m_folderList->setGeometry(QRect(0, 0, 313, 156).translated(0, below));
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(QRect(80, 160, 145, 17).translated(0, below));
    // The keyboard starts in the folder list, which reaches any folder; the found installs are a click
    // away.
    m_folderList->setFocus();

    connect(m_okButton, &QPushButton::clicked, this, guarded(failures, [this] { acceptFolder(); }));
}

void GameFolderWindow::selectInstall(int row) {
    m_installList->setCurrentRow(row);
    m_installList->setFocus();
    // "OK" then confirms it too, rather than the working folder, which seldom holds the game.
    m_folderList->setPath(m_installList->folder(row));
}

void GameFolderWindow::acceptFolder() {
    // The current folder, not an entry that is merely highlighted.
    take(m_folderList->path(), std::nullopt);
}

void GameFolderWindow::acceptInstall(int row) {
    take(m_installList->folder(row), m_installList->install(row));
}

void GameFolderWindow::take(const std::string& current, const std::optional<Install>& known) {
    // The game folder lives on as a shown and a stored text, so look the folder up as that text
    // names it: a path that text cannot carry is never taken.
    const GameFolder folder = GameFolder::fromText(QString::fromUtf8(current));

    if (!GameProgram::storedNameIn(m_files, folder)) {
        m_boxes.show(this, QStringLiteral("JK.EXE NOT FOUND"), QStringLiteral("Error"),
                     MessageIcon::Critical);
        return;
    }
    // The game is there, but a folder that cannot take its Mods folder is not yet one to launch
    // from: the picker stays for the player to mend it or choose another.
    const QString error = QStringLiteral("Error");
    const std::string mods = folder / "Mods";
    const EntryKind modsKind = m_files.kindAt(mods);
    if (modsKind == EntryKind::File) {
        m_boxes.show(this,
                     QStringLiteral("There is a file named Mods in %1, where the game's Mods folder belongs. "
                                    "Move or rename it, then choose the folder again.")
                         .arg(folder.text()),
                     error, MessageIcon::Critical);
        return;
    }
    if (modsKind != EntryKind::Folder) {
        try {
            m_files.makeFolder(mods);
        } catch (const FileSystemError& failure) {
            m_boxes.show(this, QString::fromUtf8(failure.what()), error, MessageIcon::Critical);
            return;
        }
    }
    if (known) {
        settle(folder, known);
        return;
    }
    // Which store knows a folder picked by hand means reading every store's files, off the GUI
    // thread; the picker takes no second choice meanwhile.
    setEnabled(false);
    auto* search = new WorkerCall(
        [this, folder, &installs = m_installs]() -> WorkerCall::Then {
            std::optional<Install> install = installs.installAt(folder.path());
            return [this, folder, install = std::move(install)] {
                setEnabled(true);
                settle(folder, install);
            };
        },
        m_failures, this);
    search->setObjectName(QStringLiteral("storeSearch"));
}

void GameFolderWindow::settle(const GameFolder& folder, const std::optional<Install>& install) {
    const Install chosen = installToRun(folder.path(), install, std::nullopt);
    m_settings.setGameFolder(folder);
    m_settings.setGameRunner(chosen.store, chosen.runner);
    hide();
}

void GameFolderWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Q_EMIT closed();
}
