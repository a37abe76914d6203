#include "core/net/IpAddressText.h"

#include <arpa/inet.h>

namespace {

// ASCII's own: a reply is bytes, and 0x85 or 0xa0 read one character per byte are no white space.
bool isWhiteSpace(QChar character) {
    return character == u' ' || (character >= u'\t' && character <= u'\r');
}

} // namespace

QString trimWhiteSpace(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isWhiteSpace(text[first]))
        ++first;
    while (end > first && isWhiteSpace(text[end - 1]))
        --end;
    return text.sliced(first, end - first);
}

bool isIpAddress(const QString& text) {
    // Anything outside ASCII would be mangled by the conversion below, and no address holds it.
    for (const QChar character : text)
        if (character.unicode() == 0 || character.unicode() > 0x7f)
            return false;
    const QByteArray bytes = text.toLatin1();
    unsigned char address[16];
    return inet_pton(AF_INET, bytes.constData(), address) == 1 ||
           inet_pton(AF_INET6, bytes.constData(), address) == 1;
}
