#include "core/FileUrl.h"

#include <QDir>
#include <QUrl>

namespace FileUrl {

std::optional<QString> localPath(const QUrl& url) {
    if (!url.isValid() || !url.isLocalFile())
        return std::nullopt;
    if (!url.host().isEmpty() && url.host().compare(QLatin1StringView("localhost"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // QUrl keeps any host in the path it gives ("//localhost/a"), as Windows names a share.
    QUrl local = url;
    local.setHost(QString());
    QString path = local.toLocalFile();
    if (!QDir::isAbsolutePath(path))
        return std::nullopt;
    return path;
}

std::optional<QString> localPath(const QString& address) {
    return localPath(QUrl(address, QUrl::TolerantMode));
}

} // namespace FileUrl
