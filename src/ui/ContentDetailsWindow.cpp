#include "ui/ContentDetailsWindow.h"

#include "core/PathText.h"
#include "ui/Look.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

QImage boundedPicture(const QString& path, QSize box, int limit) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Asked of the header alone; nothing is decoded yet.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > limit || size.height() > limit)
        return {};
    // Decoders that can (JPEG) then decode at the smaller size straight away.
    if (size.width() > box.width() || size.height() > box.height())
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    return reader.read();
}

namespace {

QLabel* textLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Look::labelFont());
    // A readme's text is shown as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ContentDetailsWindow::ContentDetailsWindow(const ContentDetails& details, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("contentDetailsWindow"));
    setWindowTitle(details.name);
    Look::redOnBlack(*this);

    auto* layout = new QVBoxLayout(this);
    m_nameLabel = textLabel(this, "nameLabel", details.name);
    m_sizeLabel = textLabel(this, "sizeLabel", describedSize(details));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    const QImage picture =
        details.picture.empty() ? QImage() : boundedPicture(pathText(details.picture), PictureBox);
    m_picture->setPixmap(QPixmap::fromImage(picture));
    m_picture->setVisible(!picture.isNull());
    m_readmeLabel = textLabel(this, "readmeLabel", details.readmeLines.join(u'\n'));
    m_readmeLabel->setVisible(!details.readmeLines.isEmpty());
    // A fixed-pitch font keeps the drawings and tables old readmes are laid out with.
    QFont fixedPitch = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixedPitch.setPixelSize(Look::labelFont().pixelSize());
    m_readmeLabel->setFont(fixedPitch);

    layout->addWidget(m_nameLabel);
    layout->addWidget(m_sizeLabel);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(m_readmeLabel);
    layout->addStretch();
}
