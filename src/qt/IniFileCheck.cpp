#include "qt/IniFileCheck.h"

#include <QList>
#include <QStringDecoder>

namespace {

constexpr QByteArrayView utf8Bom("\xEF\xBB\xBF");

bool isText(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

// Calls visit(group, key, line) for each key=value line and visitGroup(line) for each [group] line,
// in file order; blank lines and comments are passed over.
template <class Group, class Value> void eachLine(const QByteArray& bytes, Group visitGroup, Value visit) {
    QByteArray group;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
            continue;
        if (trimmed.startsWith('[')) {
            group = trimmed.endsWith(']') ? trimmed.mid(1, trimmed.size() - 2) : QByteArray();
            visitGroup(trimmed);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        visit(group, equals < 0 ? trimmed : line.left(equals).trimmed(), line, equals);
    }
}

QString address(const QByteArray& group, const QByteArray& key) {
    return QString::fromUtf8(group) + u'/' + QString::fromUtf8(key);
}

} // namespace

IniFileCheck IniFileCheck::of(const QByteArray& file) {
    // Editors on Windows start a UTF-8 file with a byte-order mark; Qt reads past it, and so does
    // this check, or the first [group] would look like a line of no INI file.
    const QByteArray bytes = file.startsWith(utf8Bom) ? file.sliced(utf8Bom.size()) : file;
    IniFileCheck check;
    if (bytes.contains('\0'))
        check.damaged = true;
    bool anyGroup = false;
    bool anyValue = false;
    eachLine(
        bytes,
        [&](const QByteArray& line) {
            anyGroup = true;
            if (!line.endsWith(']') || !isText(line))
                check.damaged = true;
        },
        [&](const QByteArray& group, const QByteArray& key, const QByteArray& line, qsizetype equals) {
            anyValue = true;
            if (!isText(key)) {
                check.damaged = true;
                return;
            }
            if (equals >= 0 && !isText(QByteArrayView(line).sliced(equals + 1)))
                check.undecodable[address(group, key)] = line;
        });
    if (anyValue && !anyGroup)
        check.damaged = true;
    return check;
}

QByteArray IniFileCheck::restoreUndecodable(const QByteArray& bytes) const {
    QList<QByteArray> lines = bytes.split('\n');
    QByteArray group;
    for (QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']'))
            group = trimmed.mid(1, trimmed.size() - 2);
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const auto found = undecodable.find(address(group, line.left(equals).trimmed()));
        if (found != undecodable.end())
            line = found->second;
    }
    return lines.join('\n');
}
