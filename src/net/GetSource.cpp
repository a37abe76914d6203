#include "net/GetSource.h"

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QLineEdit>
#include <algorithm>
#include <array>

QString FetchUrlText(HttpClient& http, const QString& url) {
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
    }
    return QString::fromLatin1(result);
}

QString CleanFetchedText(QLineEdit& text1, const QString& text) {
    // A text box holds nothing past a NUL; the change handler then drops the line feeds.
    text1.setText(text.left(text.indexOf(QChar(u'\0'))));
    return text1.text();
}
