#include "ui/UpdateWindow.h"

#include "core/Guarded.h"
#include "core/net/Addresses.h"
#include "platform/UrlOpener.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/Placed.h"

UpdateWindow::UpdateWindow(UrlOpener& urls, const NetAddresses& addresses, UncaughtFailures& failures)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_urls(urls),
      m_archive(addresses.archive) {
    setObjectName(QStringLiteral("updateWindow"));
    setWindowTitle(QStringLiteral("Updates"));
    setFixedSize(282, 64);
    Look::redOnBlack(*this);

    m_message = Look::label(this, "message", QStringLiteral("You can download the update from here:"),
                            QRect(8, 8, 305, 25));
    m_siteLink = Look::label<LinkLabel>(this, "siteLink", addresses.site, QRect(104, 32, 305, 25));

    connect(m_siteLink, &LinkLabel::clicked, this, guarded(failures, [this] { openArchive(); }));
}

void UpdateWindow::openArchive() {
    // Opens the archive on every click; the window stays for another try.
    m_urls.open(m_archive, {});
}
