#include "content/Form2.h"

#include "app/Application.h"
#include "app/ChangeLabel.h"
#include "app/Form1.h"
#include "content/FolderListBox.h"
#include "platform/FileSystem.h"
#include "platform/Guarded.h"
#include "platform/MessageBoxes.h"
#include "platform/qt/Look.h"

#include <QCloseEvent>
#include <QPushButton>

Form2::Form2(Application& app, const std::string& startFolder)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_app(app) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Select JK.EXE Folder:"));
    setFixedSize(Look::px(4680), Look::px(2730));

    m_dir1 = new FolderListBox(startFolder, this);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_dir1->setGeometry(Look::twips(0, 0, 4695, 2340));
    m_command1 = new QPushButton(QStringLiteral("OK"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(Look::twips(1200, 2400, 2175, 255));

    connect(m_command1, &QPushButton::clicked, this, guarded(m_app, [this] { Command1_Click(); }));
}

void Form2::Command1_Click() {
    // The current folder, not an entry that is merely highlighted.
    const std::string current = m_dir1->path();
    // The game folder lives on as a caption and a stored text, so look the folder up as that text
    // names it: a path that text cannot carry is never taken.
    // The separator goes on whatever the folder ends in: the root "/" gives "//", which every path
    // made from it then carries, harmlessly.
    const QString caption = QString::fromUtf8(current + '/');
    const std::string folder = caption.toStdString();

    FileSystem& files = m_app.platform().files;
    if (files.ListEntries(folder + "jk.exe", EntryKinds::Files).empty()) {
        m_app.platform().boxes.show(QStringLiteral("JK.EXE NOT FOUND"), QStringLiteral("Error"),
                                    MessageIcon::Critical);
        return;
    }
    // An existing folder lists at least ".".
    if (files.ListEntries(folder + "Mods/", EntryKinds::FilesAndFolders).empty())
        files.MakeFolder(folder + "Mods");
    // Saved through JKPath_Change before this returns.
    m_app.form1().JKPath().setCaption(caption);
    hide();
}

void Form2::closeEvent(QCloseEvent* event) {
    event->accept();
    Q_EMIT Unloaded();
}
