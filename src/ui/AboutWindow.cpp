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
    setFixedSize(404, 451);
    Look::redOnBlack(*this);

    // The picture box is a little wider than the window, so the picture's right edge is cut off.
    m_picture = Look::place<QLabel>(this, "picture", QRect(0, 0, 409, 262));
    m_picture->setPixmap(QPixmap(QStringLiteral(":/about.jpg")));
    m_picture->setScaledContents(true);

    m_celebrationLabel =
        cyanLabel(this, "celebrationLabel",
                  QStringLiteral("Celebrating 16 years of JK. ") + QString::fromLatin1(SiteRoot),
                  QRect(8, 280, 385, 25));
    m_thanksLabel =
        cyanLabel(this, "thanksLabel", QStringLiteral("Love goes out to:"), QRect(8, 304, 385, 185));

    fill();
}

void AboutWindow::fill() {
    static constexpr const char* Thanks[] = {"Kestrel_Vane", "dusk.anvil", "Mire Lantern", "0xQuarrel",
                                             "Halcyon Tusk, for keeping the game archive alive"};
    QString caption = QStringLiteral("Love goes out to:");
    for (const char* handle : Thanks)
        caption += QStringLiteral("\r\n") + QString::fromUtf8(handle);
    m_thanksLabel->setText(caption);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Q_EMIT closed();
}
