#include "qt/QtTrash.h"

#include "core/PathText.h"

#include <QFile>

bool QtTrash::moveToTrash(const std::string& path, std::string& why) {
    why.clear();
    const QString name = pathText(path);
    // Qt names files by text: a path that is not valid UTF-8 comes back with replacement characters,
    // which name another file or none.
    if (pathBytes(name) != path)
        return false;
    // The member function, unlike the static one, keeps the system's reason for a refusal.
    QFile file(name);
    if (file.moveToTrash())
        return true;
    QString reason = file.errorString();
    if (reason.isEmpty() || reason == QStringLiteral("Unknown error"))
        return false;
    reason[0] = reason[0].toLower();
    why = reason.toStdString();
    return false;
}
