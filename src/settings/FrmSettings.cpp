#include "settings/FrmSettings.h"

#include "platform/Guarded.h"
#include "platform/qt/Look.h"
#include "settings/AppSettings.h"

#include <QCheckBox>
#include <QCloseEvent>

namespace {

QCheckBox* makeBox(QWidget* parent, const char* caption, int top, int width) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setGeometry(Look::twips(240, top, width, 255));
    box->setFont(Look::labelFont());
    return box;
}

} // namespace

FrmSettings::FrmSettings(AppSettings& settings, UncaughtFailures& failures)
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_settings(settings) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(Look::px(4110), Look::px(1965));
    Look::redOnBlack(*this);

    m_check1 = makeBox(this, "windowgui", 120, 1575);
    m_check3 = makeBox(this, "windowgui with text logging", 480, 3255);
    m_check2 = makeBox(this, "F2 HotKey Prints IP Address", 840, 3255);
    m_check4 = makeBox(this, "Check For Updates (depricated)", 1200, 3615);
    m_check5 = makeBox(this, "Allow Multiple Instances", 1560, 3255);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check2->setObjectName(QStringLiteral("Check2"));
    m_check3->setObjectName(QStringLiteral("Check3"));
    m_check4->setObjectName(QStringLiteral("Check4"));
    m_check5->setObjectName(QStringLiteral("Check5"));
    setTabOrder(m_check2, m_check1);
    setTabOrder(m_check1, m_check3);
    setTabOrder(m_check3, m_check4);
    setTabOrder(m_check4, m_check5);

    // toggled fires for the program's changes as for the player's, and only on a real change: the
    // exclusion of Check1 and Check3 relies on both.
    connect(m_check1, &QCheckBox::toggled, this, guarded(failures, [this](bool) { Check1_Click(); }));
    connect(m_check2, &QCheckBox::toggled, this, guarded(failures, [this](bool) { Check2_Click(); }));
    connect(m_check3, &QCheckBox::toggled, this, guarded(failures, [this](bool) { Check3_Click(); }));
    connect(m_check4, &QCheckBox::toggled, this, guarded(failures, [this](bool) { Check4_Click(); }));
    connect(m_check5, &QCheckBox::toggled, this, guarded(failures, [this](bool) { Check5_Click(); }));
}

void FrmSettings::writeBox(const char* key, const QCheckBox& box) {
    m_settings.write(QString::fromLatin1(key), box.isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmSettings::Check1_Click() {
    if (m_check3->isChecked())
        m_check1->setChecked(false);
    writeBox(AppSettings::WindowGui, *m_check1);
}

void FrmSettings::Check3_Click() {
    if (m_check1->isChecked())
        m_check3->setChecked(false);
    writeBox(AppSettings::WindowGuiTextLog, *m_check3);
}

void FrmSettings::Check2_Click() {
    writeBox(AppSettings::HotKeyIp, *m_check2);
}
void FrmSettings::Check4_Click() {
    writeBox(AppSettings::CheckForUpdates, *m_check4);
}
void FrmSettings::Check5_Click() {
    writeBox(AppSettings::MultipleInstances, *m_check5);
}

void FrmSettings::closeEvent(QCloseEvent* event) {
    // The boxes are the live settings for the whole run, so the window only ever hides.
    event->ignore();
    hide();
}
