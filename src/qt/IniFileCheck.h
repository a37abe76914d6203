#pragma once

#include <QByteArray>
#include <QString>
#include <map>

// What the bytes of an INI file hold before Qt reads them. Qt reads any bytes without complaint as
// far as it can and writes back what it made of them: garbage turned into keys that stay for good, a
// folder name in another encoding into a different name.
struct IniFileCheck {
    // Not an INI file this program could have written or a player edited: NUL bytes, a line before
    // the first value that is not valid UTF-8, or values but no [group] at all. Decided conservatively: a
    // file is never thrown out for a single odd value.
    bool damaged = false;
    // The lines whose value is not UTF-8, by "group/key", as they stand in the file.
    std::map<QString, QByteArray> undecodable;

    static IniFileCheck of(const QByteArray& file);

    // bytes (an INI file as Qt wrote it) with each undecodable key's line put back as it was.
    QByteArray restoreUndecodable(const QByteArray& bytes) const;
};
