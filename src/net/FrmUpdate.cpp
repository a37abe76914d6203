#include "net/FrmUpdate.h"

#include "net/Addresses.h"
#include "net/LinkLabel.h"
#include "platform/Guarded.h"
#include "platform/UrlOpener.h"
#include "platform/qt/Look.h"

namespace {

template <class Label>
Label* label(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* made = new Label(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setGeometry(geometry);
    made->setFont(Look::labelFont());
    made->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return made;
}

} // namespace

FrmUpdate::FrmUpdate(UrlOpener& urls, const NetAddresses& addresses, UncaughtFailures& failures)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      m_urls(urls), m_archive(addresses.archive) {
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("Updates"));
    setFixedSize(Look::px(4230), Look::px(960));
    Look::redOnBlack(*this);

    m_jkPath = label<QLabel>(this, "JKPath", QStringLiteral("You can download the update from here:"),
                             Look::twips(120, 120, 4575, 375));
    m_label1 = label<LinkLabel>(this, "Label1", addresses.site, Look::twips(1560, 480, 4575, 375));

    connect(m_label1, &LinkLabel::Click, this, guarded(failures, [this] { Label1_Click(); }));
}

void FrmUpdate::Label1_Click() {
    // Opens the archive on every click; the window stays for another try.
    m_urls.OpenUrl(m_archive);
}
