#pragma once

#include "app/SysTrayIcon.h"
#include "launch/MultipleInstances.h"
#include "platform/Guarded.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"

#include <memory>

class Form1;
class Form2;
class Form3;
class FrmSettings;
class MnuForm;
class QWidget;
class FrmUpdate;

// Owns the windows. The main window exists from the start; every other window is made, hidden, the
// first time anything asks for it, and lives until the program ends.
class Application : public UncaughtFailures {
public:
    explicit Application(Platform& platform);
    ~Application() override;

    Platform& platform() { return m_platform; }
    AppSettings& settings() { return m_settings; }

    Form1& form1() { return *m_form1; }
    FrmSettings& frmSettings();
    bool hasFrmSettings() const { return m_frmSettings != nullptr; }
    // The game folder picker, which also goes when closed; it starts at the working folder.
    Form2& form2();
    bool hasForm2() const { return m_form2 != nullptr; }
    // Unlike the others, the About window goes when it is closed, and the next access makes it anew.
    Form3& form3();
    bool hasForm3() const { return m_form3 != nullptr; }
    MnuForm& mnuForm();
    bool hasMnuForm() const { return m_mnuForm != nullptr; }
    SysTrayIcon& sysTrayIcon() { return m_sysTrayIcon; }
    // Holds the one random sequence of the run.
    MultipleInstances& multipleInstances() { return m_multipleInstances; }

    // Shows a window modeless, the one instance again if it is open already.
    static void showModeless(QWidget& window);
    FrmUpdate& frmUpdate();
    bool hasFrmUpdate() const { return m_frmUpdate != nullptr; }

    // Runs the startup sequence and shows the main window. False when the program is to end instead.
    bool start();

    // The two ways the program ends: closing the main window and the tray menu's "Exit".
    void endProgram(int exitCode);

    // Shows the failure and ends the program; anything failing after that is not shown again.
    void report(const std::exception& failure) override;
    bool ended() const { return m_ended; }

private:
    Platform& m_platform;
    AppSettings m_settings;
    SysTrayIcon m_sysTrayIcon;
    MultipleInstances m_multipleInstances;
    std::unique_ptr<FrmSettings> m_frmSettings;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<Form3> m_form3;
    std::unique_ptr<MnuForm> m_mnuForm;
    std::unique_ptr<FrmUpdate> m_frmUpdate;
    std::unique_ptr<Form1> m_form1;
    bool m_ended = false;
};
