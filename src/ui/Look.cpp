#include "ui/Look.h"

#include <QAbstractScrollArea>
#include <QPalette>
#include <QWidget>

namespace Look {

QFont verdana(int pixelSize) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Bitstream Vera Sans")});
    // Where none of them is installed, any sans-serif face rather than the desktop's default, which
    // may be a serif or a condensed face that reads badly at these sizes.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

void redOnBlack(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void redOnBlackContent(QWidget& widget) {
    redOnBlack(widget);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, QColor(255, 0, 0));
    widget.setPalette(palette);
}

void listLook(QAbstractScrollArea& list) {
    list.setFrameShape(QFrame::NoFrame);
    list.setFont(listFont());
    redOnBlackContent(list);
}

} // namespace Look
