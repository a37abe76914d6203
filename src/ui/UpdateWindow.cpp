#include "ui/UpdateWindow.h"

#include "core/Guarded.h"
#include "core/net/Addresses.h"
#include "platform/UrlOpener.h"
#include "ui/LinkLabel.h"
#include "ui/Look.h"
#include "ui/Placed.h"

UpdateWindow::UpdateWindow(UrlOpener& urls, const NetAddresses& addresses, UncaughtFailures& failures)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      m_urls(urls), m_archive(addresses.archive) {
    setObjectName(QStringLiteral("updateWindow"));
    setWindowTitle(QStringLiteral("Updates"));
    setFixedSize(Look::px(4230), Look::px(960));
    Look::redOnBlack(*this);

    m_message = Look::label(this, "message", QStringLiteral("You can download the update from here:"),
                            Look::twips(120, 120, 4575, 375));
    m_siteLink = Look::label<LinkLabel>(this, "siteLink", addresses.site, Look::twips(1560, 480, 4575, 375));

    connect(m_siteLink, &LinkLabel::clicked, this, guarded(failures, [this] { openArchive(); }));
}

void UpdateWindow::openArchive() {
    // Opens the archive on every click; the window stays for another try.
    m_urls.open(m_archive);
}
