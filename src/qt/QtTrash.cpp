#include "qt/QtTrash.h"

#include "core/PathText.h"

#include <QFile>

bool QtTrash::moveToTrash(const std::string& path) {
    const QString name = pathText(path);
    // Qt names files by text: a path that is not valid UTF-8 comes back with replacement characters,
    // which name another file or none.
    if (pathBytes(name) != path)
        return false;
    return QFile::moveToTrash(name);
}
