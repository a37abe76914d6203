#include "linux/XdgUrlOpener.h"

#include <QProcess>

XdgUrlOpener::XdgUrlOpener(QString opener) : m_opener(std::move(opener)) {}

bool XdgUrlOpener::open(const QString& url) {
    // Detached: without a desktop session the opener may run the browser in the foreground and only
    // return when it closes.
    return QProcess::startDetached(m_opener, {url});
}
