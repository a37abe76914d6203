#include "core/net/PublishedVersion.h"

#include <QStringList>

QString ownVersionText() {
    return QString::number(OXB_VERSION_MAJOR) + QChar(u'.') + QString::number(OXB_VERSION_MINOR);
}

double versionPartValue(const QString& part) {
    qsizetype at = 0;
    while (at < part.size() && part[at] == u' ')
        ++at;
    double value = 0;
    for (; at < part.size() && part[at] >= u'0' && part[at] <= u'9'; ++at)
        value = value * 10 + (part[at].unicode() - u'0');
    return value;
}

bool publishedIsNewer(const QString& published, const QString& own) {
    // Short texts are what a failed fetch and a truncated upload look like.
    const QStringList theirs = (published.size() < 8 ? QStringLiteral("0.0") : published).split(QChar(u'.'));
    const QStringList ours = own.split(QChar(u'.'));
    if (theirs.size() < 2 || ours.size() < 2)
        return false;
    const double major = versionPartValue(theirs[0]);
    const double ownMajor = versionPartValue(ours[0]);
    return major > ownMajor || (major == ownMajor && versionPartValue(theirs[1]) > versionPartValue(ours[1]));
}
