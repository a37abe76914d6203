#pragma once

#include "core/net/PublishedVersion.h"

#include <QString>

class HttpClient;

// Whether the version file at versionFile names a newer version than ownVersion. Whatever the file
// holds, or if it cannot be read, nothing fails: the answer is then no.
bool newerVersionPublished(HttpClient& http, const QString& versionFile,
                           const QString& ownVersion = ownVersionText());
