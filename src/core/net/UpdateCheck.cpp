#include "core/net/UpdateCheck.h"

#include "core/net/FetchedText.h"

bool newerVersionPublished(HttpClient& http, const QString& versionFile, const QString& ownVersion) {
    return publishedIsNewer(cleanFetchedText(fetchUrlText(http, versionFile)), ownVersion);
}
