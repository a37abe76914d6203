#include "core/ContentsText.h"

#include <array>
#include <cmath>

QString sizeText(std::uint64_t bytes, Rounding rounding) {
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    constexpr std::array units{"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    const bool nearest = rounding == Rounding::Nearest;
    // Rounded as shown, so that 1023.6 KB reads 1.0 MB rather than 1024 KB.
    while (value >= (nearest ? 1023.5 : 1024) && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    const int decimals = value < (nearest ? 9.95 : 10) ? 1 : 0;
    const double scale = decimals == 1 ? 10 : 1;
    if (rounding == Rounding::Up)
        value = std::ceil(value * scale) / scale;
    else if (rounding == Rounding::Down)
        value = std::floor(value * scale) / scale;
    return QStringLiteral("%1 %2").arg(value, 0, 'f', decimals).arg(QLatin1StringView(units[unit]));
}

QString contentsText(std::size_t files, std::uint64_t bytes) {
    const QString count = files == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files);
    return count + QStringLiteral(", ") + sizeText(bytes);
}
