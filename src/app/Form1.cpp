#include "app/Form1.h"

#include "app/Application.h"
#include "app/ChangeLabel.h"
#include "app/Form3.h"
#include "app/MnuForm.h"
#include "content/CogConflicts.h"
#include "content/CogInstaller.h"
#include "content/Form2.h"
#include "content/MarkerListBox.h"
#include "launch/LaunchShortcut.h"
#include "launch/MultipleInstances.h"
#include "net/CleaningTextBox.h"
#include "net/IpHotkey.h"
#include "net/UpdateCheck.h"
#include "oxbrindle.xpm"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/ShellOpen.h"
#include "platform/SingleInstance.h"
#include "platform/qt/Look.h"
#include "settings/FrmSettings.h"
#include "settings/StartupSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace {

template <class Widget, class... Args>
Widget* place(QWidget* parent, const char* name, QRect geometry, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* made = place<QLabel>(parent, name, geometry, caption);
    made->setFont(Look::labelFont());
    made->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return made;
}

} // namespace

Form1::Form1(Application& app)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_app(app) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Oxbrindle"));
    resize(Look::px(7185), Look::px(8010));
    Look::redOnBlack(*this);
    // From XPM, which Qt reads itself: a PNG would have it look up its image plugins at every start.
    setWindowIcon(QIcon(QPixmap(oxbrindle_xpm)));

    // Creation order is stacking order: the folder button lies over the end of its heading.
    m_label2 = label(this, "Label2", QStringLiteral("JK.EXE Path:"), Look::twips(120, 120, 2655, 255));
    m_command2 =
        place<QPushButton>(this, "Command2", Look::twips(1560, 120, 615, 255), QStringLiteral("..."));
    m_jkPath = place<ChangeLabel>(this, "JKPath", Look::twips(120, 480, 6855, 615), QStringLiteral("Label3"));
    m_jkPath->setFont(Look::labelFont());
    m_jkPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_jkPath->setWordWrap(true);
    m_command4 =
        place<QPushButton>(this, "Command4", Look::twips(5400, 0, 1335, 375), QStringLiteral("Settings"));
    m_command1 = place<QPushButton>(this, "Command1", Look::twips(6720, 0, 495, 375), QStringLiteral("?"));
    m_label1 = label(this, "Label1", QStringLiteral("Mods\\"), Look::twips(120, 1080, 6855, 255));
    m_list1 = place<MarkerListBox>(this, "List1", Look::twips(240, 1440, 6855, 2775),
                                   MarkerListBox::Marker::Option);
    m_label3 = label(this, "Label3", QStringLiteral("Cogs\\"), Look::twips(120, 4320, 6855, 255));
    m_list2 =
        place<MarkerListBox>(this, "List2", Look::twips(120, 4680, 6855, 2775), MarkerListBox::Marker::Check);
    m_command3 =
        place<QPushButton>(this, "Command3", Look::twips(1680, 7560, 3495, 375), QStringLiteral("Launch"));
    // A working control for cleaning fetched text; it lies beyond the right edge on purpose.
    m_text1 = place<CleaningTextBox>(this, "Text1", Look::twips(7320, 2400, 3735, 285));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    // The hotkey is polled for the whole run, also while the window is hidden.
    m_timer1->start();
    m_jkChangeTitle = new QTimer(this);
    m_jkChangeTitle->setObjectName(QStringLiteral("JKChangeTitle"));
    m_jkChangeTitle->setInterval(500);

    UncaughtFailures& failures = m_app;
    connect(m_jkPath, &ChangeLabel::Change, this, guarded(failures, [this] { JKPath_Change(); }));
    connect(m_command4, &QPushButton::clicked, this, guarded(failures, [this] { Command4_Click(); }));
    connect(m_command3, &QPushButton::clicked, this, guarded(failures, [this] { Command3_Click(); }));
    connect(m_jkChangeTitle, &QTimer::timeout, this, guarded(failures, [this] { JKChangeTitle_Timer(); }));
    connect(m_command1, &QPushButton::clicked, this, guarded(failures, [this] { Command1_Click(); }));
    connect(m_command2, &QPushButton::clicked, this, guarded(failures, [this] { Command2_Click(); }));
    connect(m_list2, &MarkerListBox::Change, this, guarded(failures, [this] { List2_Change(); }));
    connect(m_timer1, &QTimer::timeout, this, guarded(failures, [this] { Timer1_Timer(m_app); }));
    connect(m_list1, &MarkerListBox::MouseMove, this, [this] { m_list1->setFocus(Qt::MouseFocusReason); });
    connect(m_list2, &MarkerListBox::MouseMove, this, [this] { m_list2->setFocus(Qt::MouseFocusReason); });
}

bool Form1::Form_Load() {
    // 1. A second copy leaves before it shows or writes anything.
    if (m_app.platform().instance.anotherCopyRunning())
        return false;
    // 2. Setting the caption saves it back through JKPath_Change.
    m_jkPath->setCaption(m_app.settings().read(AppSettings::JKPath));
    // 3.
    StartupSettings::FirstRunTest(m_app.settings(), [this]() -> FrmSettings& { return m_app.frmSettings(); });
    // 4.
    FillModList();
    FillCogList();
    // 5.
    m_app.sysTrayIcon().add(static_cast<std::uint32_t>(winId()),
                            m_app.platform().tray.iconHandle(windowIcon()),
                            [this](std::uint32_t message, int x) { TrayWindowMessage(message, x); });
    // 6. The restore builds the settings window as soon as it ticks a box, so without that window
    // Check4 is off and building it just to ask would only slow the start. On a first run no box is
    // ticked yet, so the check waits for the next start.
    if (m_app.hasFrmSettings() && m_app.frmSettings().Check4().isChecked())
        RunUpdateCheck(m_app);
    return true;
}

QString Form1::gameFolder() const {
    return m_jkPath->caption();
}

std::string Form1::gameFolderPath() const {
    return gameFolder().toStdString();
}

void Form1::JKPath_Change() {
    m_app.settings().write(AppSettings::JKPath, m_jkPath->caption());
}

void Form1::Command1_Click() {
    Application::showModeless(m_app.form3());
}

void Form1::Command2_Click() {
    Application::showModeless(m_app.form2());
}

void Form1::List2_Change() {
    // Only the player ticks or unticks, always the item with the focus; a change with no current
    // item comes from the program and needs no check.
    const int ticked = m_list2->currentIndex();
    if (ticked < 0 || !m_list2->isItemSelected(ticked))
        return;
    std::vector<CogConflicts::Pack> packs;
    packs.reserve(static_cast<std::size_t>(m_list2->count()));
    for (int index = 0; index < m_list2->count(); ++index)
        packs.push_back({m_list2->itemName(index), m_list2->isItemSelected(index)});
    const auto clash = CogConflicts::FirstClash(m_app.platform().files, gameFolderPath(), packs,
                                                static_cast<std::size_t>(ticked));
    if (!clash)
        return;
    m_app.platform().boxes.show(m_list2->itemText(static_cast<int>(*clash)) + QStringLiteral(" & ") +
                                    m_list2->itemText(ticked) + QStringLiteral(" conflict."),
                                QStringLiteral("Cogs Conflict"), MessageIcon::Information);
    // Unticking raises Change again, which stops at once.
    m_list2->setItemSelected(ticked, false);
}

void Form1::InstallSelectedCogs() {
    std::vector<std::string> ticked;
    for (int index = 0; index < m_list2->count(); ++index) {
        if (m_list2->isItemSelected(index))
            ticked.push_back(m_list2->itemName(index));
    }
    CogInstaller::InstallSelectedCogs(m_app.platform().files, gameFolderPath(), ticked);
}

void Form1::Command3_Click() {
    const QString noJkPath = QStringLiteral("It appears you have no jkpath...");
    const QString noob = QStringLiteral("noob...");
    MessageBoxes& boxes = m_app.platform().boxes;
    // Without a game folder every path below would be relative to wherever the program was started,
    // and the cog installation would delete .cog files there.
    if (gameFolder().isEmpty()) {
        boxes.show(noJkPath, noob, MessageIcon::None);
        return;
    }
    try {
        launch();
    } catch (const std::exception& failure) {
        if (gameFolder().isEmpty())
            boxes.show(noJkPath, noob, MessageIcon::None);
        boxes.show(QString::fromStdString(failure.what()), QStringLiteral("Oxbrindle"), MessageIcon::None);
    }
}

void Form1::launch() {
    std::string mod;
    for (int index = 0; index < m_list1->count(); ++index) {
        if (m_list1->isItemSelected(index)) {
            mod = m_list1->itemName(index);
            break;
        }
    }
    InstallSelectedCogs();

    // Check3 is not even looked at when Check1 is ticked.
    FrmSettings& settings = m_app.frmSettings();
    const char* prefix = settings.Check1().isChecked()   ? LaunchShortcut::WindowGuiPrefix
                         : settings.Check3().isChecked() ? LaunchShortcut::TextLogPrefix
                                                         : LaunchShortcut::PlainPrefix;
    LaunchShortcut::Write(m_app.platform().links, gameFolderPath(), prefix + mod);

    HideToTray();
    try {
        m_app.platform().shell.ShellExecute(static_cast<std::uintptr_t>(winId()), "Open",
                                            LaunchShortcut::FileName, std::nullopt, gameFolderPath(), 1);
    } catch (...) {
        // No game is coming, whatever went wrong: the player needs the window to read why and to
        // try again.
        bringBack();
        throw;
    }
    // Switching it on again must not restart its 500 ms.
    if (!m_jkChangeTitle->isActive())
        m_jkChangeTitle->start();
}

void Form1::bringBack() {
    setWindowState(Qt::WindowNoState);
    show();
}

void Form1::JKChangeTitle_Timer() {
    if (m_app.multipleInstances().RetitleGameWindow())
        m_jkChangeTitle->stop();
}

void Form1::Command4_Click() {
    Application::showModeless(m_app.frmSettings());
}

void Form1::FillModList() {
    fillList(*m_list1, "Mods/");
}

void Form1::FillCogList() {
    fillList(*m_list2, "Cogs/");
}

void Form1::fillList(MarkerListBox& list, const char* folder) {
    list.clearItems();
    std::vector<std::string> names =
        m_app.platform().files.ListEntries(gameFolderPath() + folder, EntryKinds::FilesAndFolders);
    std::erase_if(names, [](const std::string& name) { return name == "." || name == ".."; });
    list.addItems(std::move(names));
}

void Form1::Form_Resize() {
    if (isMinimized())
        HideToTray();
}

void Form1::HideToTray() {
    TrayIcon& tray = m_app.platform().tray;
    if (tray.hostAvailable()) {
        hide();
        return;
    }
    // A second copy ends silently, so a hidden window with no tray icon to bring it back would lock
    // the player out: the taskbar keeps it reachable until a notification area shows up.
    if (!isMinimized())
        showMinimized();
    if (m_waitingForTrayHost)
        return;
    m_waitingForTrayHost = true;
    tray.whenHostAppears([window = QPointer<Form1>(this)] {
        if (!window)
            return;
        window->m_waitingForTrayHost = false;
        // A player who brought the window back meanwhile keeps it.
        if (window->isVisible() && window->isMinimized())
            window->hide();
    });
}

void Form1::TrayWindowMessage(std::uint32_t message, int x) {
    // The icon reports as on Windows: the mouse-move message with the icon's own message number in
    // place of the pointer's x in pixels, which the handler sees in twips.
    if (message == SysTrayIcon::CallbackMessage)
        guarded(m_app, [this, x] { Form_MouseMove(0, 0, static_cast<float>(x * Look::TwipsPerPixel), 0); })();
}

void Form1::Form_MouseMove(short, short, float X, float) {
    m_trayMessage = static_cast<int>(std::lround(X / Look::TwipsPerPixel));
    // The menu runs its own event loop; what the icon reports meanwhile is dropped, not queued.
    if (m_trayBusy)
        return;
    m_trayBusy = true;
    if (m_trayMessage == MouseMessage::LeftDoubleClick) {
        if (isVisible()) {
            hide();
        } else {
            bringBack();
        }
    } else if (m_trayMessage == MouseMessage::RightDown) {
        m_app.mnuForm().PopupMenu(QCursor::pos());
    }
    m_trayBusy = false;
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Queued: a minimise asked for by code shows the window again right after this event, which
    // would undo a hide made here.
    if (event->type() == QEvent::WindowStateChange)
        QMetaObject::invokeMethod(this, guarded(m_app, [this] { Form_Resize(); }), Qt::QueuedConnection);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Form_Unload: closing the main window ends the whole program, whatever else is open.
    event->accept();
    m_app.endProgram(0);
}
