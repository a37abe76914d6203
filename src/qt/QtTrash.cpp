#include "qt/QtTrash.h"

#include <QFile>

bool QtTrash::moveToTrash(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QString name = QFile::decodeName(bytes);
    // Qt names files by text: a path that is not valid UTF-8 comes back with replacement characters,
    // which name another file or none.
    if (QFile::encodeName(name) != bytes)
        return false;
    return QFile::moveToTrash(name);
}
