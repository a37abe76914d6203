#include "app/Application.h"

#include "app/Form1.h"
#include "app/Form3.h"
#include "app/MnuForm.h"
#include "content/Form2.h"
#include "net/FrmUpdate.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramEnd.h"
#include "settings/FrmSettings.h"

#include <filesystem>

// The pictures are compiled into the static core library, where nothing would pull them into the
// program unless something refers to them. Outside any namespace, as the resource's name is global.
static bool loadResources() {
    Q_INIT_RESOURCE(resources);
    return true;
}

Application::Application(Platform& platform)
    : m_platform(platform), m_settings(platform.store), m_sysTrayIcon(platform.tray),
      m_multipleInstances(platform.windows), m_form1((loadResources(), std::make_unique<Form1>(*this))) {}

Application::~Application() = default;

FrmSettings& Application::frmSettings() {
    if (!m_frmSettings)
        m_frmSettings = std::make_unique<FrmSettings>(m_settings, *this);
    return *m_frmSettings;
}

Form2& Application::form2() {
    if (!m_form2) {
        m_form2 = std::make_unique<Form2>(*this, std::filesystem::current_path().string());
        QObject::connect(m_form2.get(), &Form2::Unloaded, m_form2.get(),
                         [this] { m_form2.release()->deleteLater(); });
    }
    return *m_form2;
}

Form3& Application::form3() {
    if (!m_form3) {
        m_form3 = std::make_unique<Form3>();
        // Closing runs inside the window's own event handler, so it goes once that has returned.
        QObject::connect(m_form3.get(), &Form3::Unloaded, m_form3.get(),
                         [this] { m_form3.release()->deleteLater(); });
    }
    return *m_form3;
}

MnuForm& Application::mnuForm() {
    if (!m_mnuForm)
        m_mnuForm = std::make_unique<MnuForm>(*this);
    return *m_mnuForm;
}

void Application::showModeless(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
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
    m_sysTrayIcon.remove();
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
