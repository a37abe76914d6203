#include "core/net/FetchedText.h"

#include "core/Log.h"
#include "platform/HttpClient.h"

#include <QByteArray>
#include <algorithm>
#include <array>

QString fetchUrlText(HttpClient& http, const QString& url) {
    constexpr std::size_t ChunkSize = 256;
    std::array<char, ChunkSize> buffer{};
    QByteArray result;
    if (std::unique_ptr<HttpBody> body = http.open(url.toStdString())) {
        // The first chunk is always the whole buffer, NUL tail and all; the callers' length rules
        // count on that. Later chunks add only what was read.
        std::size_t count = std::min(body->read(buffer.data(), ChunkSize), ChunkSize);
        result.append(buffer.data(), ChunkSize);
        while (count != 0) {
            count = std::min(body->read(buffer.data(), ChunkSize), ChunkSize);
            result.append(buffer.data(), static_cast<qsizetype>(count));
        }
    } else {
        qCWarning(lcNet).noquote() << "Cannot fetch" << url;
    }
    return QString::fromLatin1(result);
}

QString cleanFetchedText(const QString& text) {
    // What comes back is typed or compared as one line: nothing past a NUL (the fetch pads short
    // bodies with them), and no line feeds, which a reply ends with.
    QString cleaned = text.left(text.indexOf(QChar(u'\0')));
    cleaned.remove(QChar(u'\n'));
    return cleaned;
}
