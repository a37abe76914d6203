#include "core/net/FetchedText.h"

#include "core/Log.h"
#include "platform/HttpClient.h"

#include <QByteArray>

std::optional<QString> fetchUrlText(HttpClient& http, const QString& url) {
    const std::optional<QByteArray> body = http.get(url.toStdString());
    if (!body) {
        qCWarning(lcNet).noquote() << "Cannot fetch" << url;
        return std::nullopt;
    }
    return QString::fromLatin1(*body);
}

QString cleanFetchedText(const QString& text) {
    // What comes back is typed or compared as one line: nothing past a NUL, which no text reply
    // holds, and no line feeds, which a reply ends with.
    QString cleaned = text.left(text.indexOf(QChar(u'\0')));
    cleaned.remove(QChar(u'\n'));
    return cleaned;
}
