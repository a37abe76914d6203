#include "app/Form3.h"

#include "net/Addresses.h"
#include "platform/qt/Look.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPalette>

namespace {

QLabel* cyanLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(Look::labelFont());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 255, 255));
    label->setPalette(palette);
    return label;
}

} // namespace

Form3::Form3() : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About:"));
    setFixedSize(Look::px(6060), Look::px(6765));
    Look::redOnBlack(*this);

    // The picture box is a little wider than the window, so the picture's right edge is cut off.
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(Look::twips(0, 0, 6135, 3930));
    m_image1->setPixmap(QPixmap(QStringLiteral(":/about.jpg")));
    m_image1->setScaledContents(true);

    m_label1 = cyanLabel(this, "Label1",
                         QStringLiteral("Celebrating 16 years of JK. ") + QString::fromLatin1(SiteRoot),
                         Look::twips(120, 4200, 5775, 375));
    m_label2 =
        cyanLabel(this, "Label2", QStringLiteral("Love goes out to:"), Look::twips(120, 4560, 5775, 2775));

    Form_Load();
}

void Form3::Form_Load() {
    static constexpr const char* thanks[] = {"Kestrel_Vane", "dusk.anvil", "Mire Lantern", "0xQuarrel",
                                             "Halcyon Tusk, for keeping the game archive alive"};
    QString caption = QStringLiteral("Love goes out to:");
    for (const char* handle : thanks)
        caption += QStringLiteral("\r\n") + QString::fromUtf8(handle);
    m_label2->setText(caption);
}

void Form3::closeEvent(QCloseEvent* event) {
    event->accept();
    Q_EMIT Unloaded();
}
