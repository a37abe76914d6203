#include "app/MnuForm.h"

#include "app/Application.h"
#include "app/Form3.h"
#include "settings/FrmSettings.h"

#include <QMenu>

MnuForm::MnuForm(Application& app) : QWidget(nullptr, Qt::Window), m_app(app) {
    setObjectName(QStringLiteral("mnuForm"));
    setWindowTitle(QStringLiteral("Form5"));

    m_mnu = new QMenu(QStringLiteral("Menu"), this);
    m_mnu->setObjectName(QStringLiteral("mnu"));
    m_mnuSettings = m_mnu->addAction(QStringLiteral("Settings"));
    m_mnuSettings->setObjectName(QStringLiteral("mnuSettings"));
    m_mnuAbout = m_mnu->addAction(QStringLiteral("About"));
    m_mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    m_mnuExit = m_mnu->addAction(QStringLiteral("Exit"));
    m_mnuExit->setObjectName(QStringLiteral("mnuExit"));

    UncaughtFailures& failures = m_app;
    connect(m_mnuSettings, &QAction::triggered, this,
            guarded(failures, [this](bool) { mnuSettings_Click(); }));
    connect(m_mnuAbout, &QAction::triggered, this, guarded(failures, [this](bool) { mnuAbout_Click(); }));
    connect(m_mnuExit, &QAction::triggered, this, guarded(failures, [this](bool) { mnuExit_Click(); }));
}

void MnuForm::PopupMenu(QPoint at) {
    m_mnu->exec(at);
}

void MnuForm::mnuSettings_Click() {
    Application::showModeless(m_app.frmSettings());
}

void MnuForm::mnuAbout_Click() {
    Application::showModeless(m_app.form3());
}

void MnuForm::mnuExit_Click() {
    m_app.endProgram(0);
}
