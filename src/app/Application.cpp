#include "app/Application.h"

#include "app/Form1.h"
#include "net/FrmUpdate.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramEnd.h"
#include "settings/FrmSettings.h"

Application::Application(Platform& platform)
    : m_platform(platform), m_settings(platform.store), m_form1(std::make_unique<Form1>(*this)) {}

Application::~Application() = default;

FrmSettings& Application::frmSettings() {
    if (!m_frmSettings)
        m_frmSettings = std::make_unique<FrmSettings>(m_settings, *this);
    return *m_frmSettings;
}

FrmUpdate& Application::frmUpdate() {
    if (!m_frmUpdate)
        m_frmUpdate = std::make_unique<FrmUpdate>(m_platform.urls, m_platform.addresses, *this);
    return *m_frmUpdate;
}

bool Application::start() {
    try {
        if (!m_form1->Form_Load())
            return false;
    } catch (const std::exception& failure) {
        report(failure);
    }
    if (m_ended)
        return false;
    m_form1->show();
    return true;
}

void Application::endProgram(int exitCode) {
    // The tray icon is removed here once the program has one.
    m_ended = true;
    m_platform.programEnd.end(exitCode);
}

void Application::report(const std::exception& failure) {
    if (m_ended)
        return;
    m_platform.boxes.show(QString::fromUtf8(failure.what()), QStringLiteral("Oxbrindle"),
                          MessageIcon::Critical);
    endProgram(1);
}
