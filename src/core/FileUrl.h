#pragma once

#include <QString>
#include <optional>

class QUrl;

// file:// addresses, as file managers drop them, desktops hand them over and players paste them.
namespace FileUrl {

// The absolute path a file:// address names on this machine, percent escapes decoded. Nothing for
// another scheme, for a host other than "localhost" (a share on another machine, which no path
// here reaches), for a relative path, and for text that is no address, such as a plain path.
std::optional<QString> localPath(const QUrl& url);
// The same for an address as text, read as leniently as a person types it ("file:///a b.zip").
std::optional<QString> localPath(const QString& address);

} // namespace FileUrl
