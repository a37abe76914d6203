#include "app/Form1.h"

#include "app/Application.h"
#include "app/ChangeLabel.h"
#include "content/MarkerListBox.h"
#include "net/CleaningTextBox.h"
#include "net/IpHotkey.h"
#include "net/UpdateCheck.h"
#include "platform/FileSystem.h"
#include "platform/SingleInstance.h"
#include "platform/qt/Look.h"
#include "settings/FrmSettings.h"
#include "settings/StartupSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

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
    // 5. The tray icon is added here.
    // 6. Reading Check4 makes the settings window if the restore did not. On a first run no box is
    // ticked yet, so the check waits for the next start.
    if (m_app.frmSettings().Check4().isChecked())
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

void Form1::Command4_Click() {
    FrmSettings& settings = m_app.frmSettings();
    settings.show();
    settings.raise();
    settings.activateWindow();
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
        hide();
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
