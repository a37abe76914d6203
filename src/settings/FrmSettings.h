#pragma once

#include <QWidget>

class AppSettings;
class QCheckBox;
class UncaughtFailures;

// The five live settings. Each box is the setting itself: readers look at the box, and every change,
// by the player or by the program, is written to the store at once.
class FrmSettings : public QWidget {
    Q_OBJECT
public:
    FrmSettings(AppSettings& settings, UncaughtFailures& failures);

    QCheckBox& Check1() { return *m_check1; } // windowgui
    QCheckBox& Check2() { return *m_check2; } // HotKeyIp
    QCheckBox& Check3() { return *m_check3; } // windowguitextlog
    QCheckBox& Check4() { return *m_check4; } // CheckForUpdates
    QCheckBox& Check5() { return *m_check5; } // MultipleInstances

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Check5_Click();
    void writeBox(const char* key, const QCheckBox& box);

    AppSettings& m_settings;
    QCheckBox* m_check1;
    QCheckBox* m_check2;
    QCheckBox* m_check3;
    QCheckBox* m_check4;
    QCheckBox* m_check5;
};
