#include "qt/ExistingLocalPaths.h"

#include "core/FileUrl.h"
#include "core/Log.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

QStringList existingLocalPaths(const QStringList& uris) {
    QStringList paths;
    for (const QString& uri : uris) {
        const std::optional<QString> path = FileUrl::localPath(uri);
        if (!path)
            qCWarning(lcPlatform, "Not opening %s from another program: not a local file",
                      qUtf8Printable(uri));
        else if (!QFileInfo::exists(*path))
            qCWarning(lcPlatform, "Not opening %s from another program: no such file", qUtf8Printable(uri));
        else
            paths << QDir::cleanPath(*path);
    }
    return paths;
}
