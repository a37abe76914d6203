#include "core/PathText.h"

#include <QByteArray>
#include <QFile>

QString pathText(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string pathBytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}
