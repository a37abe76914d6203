#include "core/net/UpdateCheck.h"

#include "core/net/FetchedText.h"

bool newerVersionPublished(HttpClient& http, const QString& versionFile, const QString& ownVersion) {
    // No reply reads as the empty text, which names no version.
    return publishedIsNewer(cleanFetchedText(fetchUrlText(http, versionFile).value_or(QString())),
                            ownVersion);
}
