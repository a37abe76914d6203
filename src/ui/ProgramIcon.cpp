#include "ui/ProgramIcon.h"

#include "oxbrindle.xpm"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace ProgramIcon {

QIcon make() {
    // XPM and raw pixels, which Qt reads itself: a PNG would have it look up its image plugins at
    // every start.
    QIcon icon{QPixmap(oxbrindle_xpm)};
    const QDir drawn(QStringLiteral(":/window-icon"));
    // "<side>.rgba": side x side pixels, four bytes each, stored uncompressed.
    for (const QString& name : drawn.entryList(QDir::Files)) {
        const QResource pixels(drawn.filePath(name));
        const int side = name.section(u'.', 0, 0).toInt();
        if (side > 0 && pixels.compressionAlgorithm() == QResource::NoCompression &&
            pixels.size() == qint64{side} * side * 4)
            icon.addPixmap(QPixmap::fromImage(QImage(pixels.data(), side, side, QImage::Format_RGBA8888)));
    }
    return icon;
}

} // namespace ProgramIcon
