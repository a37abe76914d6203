#include "ui/AboutWindow.h"

#include "core/net/Addresses.h"
#include "ui/Look.h"
#include "ui/Placed.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPalette>

namespace {

QLabel* cyanLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* label = Look::label(parent, name, caption, geometry, Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 255, 255));
    label->setPalette(palette);
    return label;
}

} // namespace

AboutWindow::AboutWindow() : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowTitle(QStringLiteral("About:"));
    setFixedSize(Look::px(6060), Look::px(6765));
    Look::redOnBlack(*this);

    // The picture box is a little wider than the window, so the picture's right edge is cut off.
    m_picture = Look::place<QLabel>(this, "picture", Look::twips(0, 0, 6135, 3930));
    m_picture->setPixmap(QPixmap(QStringLiteral(":/about.jpg")));
    m_picture->setScaledContents(true);

    m_celebrationLabel =
        cyanLabel(this, "celebrationLabel",
                  QStringLiteral("Celebrating 16 years of JK. ") + QString::fromLatin1(SiteRoot),
                  Look::twips(120, 4200, 5775, 375));
    m_thanksLabel = cyanLabel(this, "thanksLabel", QStringLiteral("Love goes out to:"),
                              Look::twips(120, 4560, 5775, 2775));

    fill();
}

void AboutWindow::fill() {
    static constexpr const char* thanks[] = {"Kestrel_Vane", "dusk.anvil", "Mire Lantern", "0xQuarrel",
                                             "Halcyon Tusk, for keeping the game archive alive"};
    QString caption = QStringLiteral("Love goes out to:");
    for (const char* handle : thanks)
        caption += QStringLiteral("\r\n") + QString::fromUtf8(handle);
    m_thanksLabel->setText(caption);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Q_EMIT closed();
}
