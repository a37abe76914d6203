#pragma once

#include <QProcess>
#include <QString>

// A session bus of the test's own, so that no desktop sees the programs a test starts and nothing on
// the desktop's bus answers them: the test plays every peer there is. Empty address when
// dbus-daemon did not start.
class PrivateSessionBus {
public:
    PrivateSessionBus() {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (m_daemon.waitForStarted() && m_daemon.waitForReadyRead(10000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus() {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const QString& address() const { return m_address; }
    // The variable that puts a program on this bus, for RunningProgram::start.
    QString variable() const { return QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};
