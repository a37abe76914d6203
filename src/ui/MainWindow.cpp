#include "ui/MainWindow.h"

#include "core/GameFolderNames.h"
#include "core/Guarded.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredInstall.h"
#include "launch/Launcher.h"
#include "platform/MessageBoxes.h"
#include "ui/CogInstallNotices.h"
#include "ui/Look.h"
#include "ui/Placed.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <optional>

MainWindow::MainWindow(Settings& settings, FileSystem& files, MessageBoxes& boxes, UrlOpener& urls,
                       ContentServices content, Launcher& launcher, UncaughtFailures& failures)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_settings(settings), m_boxes(boxes), m_urls(urls), m_launcher(launcher) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Oxbrindle"));
    resize(479, 534);
    Look::redOnBlack(*this);

    // Creation order is stacking order: the folder button lies over the end of its heading, and the
    // lists' headings over the end of the game folder's label.
    Look::label(this, "gameFolderHeading", QStringLiteral("JK.EXE Path:"), QRect(8, 8, 177, 17));
    auto* gameFolderButton =
        Look::place<QPushButton>(this, "gameFolderButton", QRect(104, 8, 41, 17), QStringLiteral("..."));
    m_gameFolderLabel =
        Look::label(this, "gameFolderLabel", m_settings.gameFolder().text(), QRect(8, 32, 457, 41));
    m_gameFolderLabel->setWordWrap(true);
    auto* settingsButton =
        Look::place<QPushButton>(this, "settingsButton", QRect(360, 0, 89, 25), QStringLiteral("Settings"));
    auto* aboutButton =
        Look::place<QPushButton>(this, "aboutButton", QRect(448, 0, 33, 25), QStringLiteral("?"));
    // Before the lists follow the same change: a box they open while reading the new folder shows
    // beside its name.
    connect(&m_settings, &Settings::changed, this, guarded(failures, [this](Settings::Key key) {
        if (key == Settings::Key::GameFolder)
            m_gameFolderLabel->setText(m_settings.gameFolder().text());
    }));
    m_contentLists = Look::place<ContentLists>(this, "contentLists", QRect(0, 72, 479, 425), settings, files,
                                               boxes, urls, content, failures);
    auto* launchButton =
        Look::place<QPushButton>(this, "launchButton", QRect(112, 504, 233, 25), QStringLiteral("Launch"));

    connect(settingsButton, &QPushButton::clicked, this,
            guarded(failures, [this] { Q_EMIT settingsRequested(); }));
    connect(launchButton, &QPushButton::clicked, this, guarded(failures, [this] { onLaunchClicked(); }));
    connect(aboutButton, &QPushButton::clicked, this, guarded(failures, [this] { Q_EMIT aboutRequested(); }));
    connect(gameFolderButton, &QPushButton::clicked, this,
            guarded(failures, [this] { Q_EMIT gameFolderPickerRequested(); }));
    connect(m_contentLists, &ContentLists::detailsRequested, this, &MainWindow::detailsRequested);
}

void MainWindow::onLaunchClicked() {
    const QString noJkPath = QStringLiteral("It appears you have no jkpath...");
    const QString noob = QStringLiteral("noob...");
    // Without a game folder every path below would be relative to wherever the program was started,
    // and the cog installation would delete .cog files there.
    if (m_settings.gameFolder().isEmpty()) {
        m_boxes.show(this, noJkPath, noob, MessageIcon::NoIcon);
        return;
    }
    try {
        launch();
    } catch (const std::exception& failure) {
        if (m_settings.gameFolder().isEmpty())
            m_boxes.show(this, noJkPath, noob, MessageIcon::NoIcon);
        m_boxes.show(this, QString::fromStdString(failure.what()), QStringLiteral("Oxbrindle"),
                     MessageIcon::NoIcon);
    }
}

void MainWindow::launch() {
    LaunchRequest request;
    request.install = storedInstall(m_settings);
    request.mod = m_contentLists->chosenMod();
    request.cogPacks = m_contentLists->tickedCogPacks();
    request.options = {m_settings.windowGui(), m_settings.textLog()};

    // No game is coming when the start fails, whatever went wrong: the player needs the window to
    // read why and to try again.
    m_launcher.launch(request, {.before = [this] { Q_EMIT handingOverToGame(); },
                                .failed = [this] { bringBack(); },
                                .installed =
                                    [this](const CogInstaller::Outcome& outcome) {
                                        return CogInstallNotices::tell(this, m_boxes, m_urls, outcome) &&
                                               !m_programEnding;
                                    }});
}

void MainWindow::bringBack() {
    setWindowState(Qt::WindowNoState);
    show();
}

void MainWindow::fillLists() {
    m_contentLists->fill();
}

void MainWindow::installArchives(const QStringList& paths, std::optional<ContentKind> droppedOn) {
    m_contentLists->installArchives(paths, droppedOn);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Q_EMIT closed();
}
