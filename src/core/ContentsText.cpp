#include "core/ContentsText.h"

#include <array>

QString sizeText(std::uint64_t bytes) {
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    constexpr std::array units{"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Rounded as shown, so that 1023.6 KB reads 1.0 MB rather than 1024 KB.
    while (value >= 1023.5 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2")
        .arg(value, 0, 'f', value < 9.95 ? 1 : 0)
        .arg(QLatin1StringView(units[unit]));
}

QString contentsText(std::size_t files, std::uint64_t bytes) {
    const QString count = files == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files);
    return count + QStringLiteral(", ") + sizeText(bytes);
}
