#pragma once

#include <QStringList>

// The local paths among uris (file:// addresses) of things that exist, cleaned; each one left out is
// logged with why. Whoever calls on the session bus is this user's, yet a confused or hostile
// program could still hand over anything.
QStringList existingLocalPaths(const QStringList& uris);
