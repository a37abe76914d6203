#pragma once

#include <QString>

// The value of one part of a version text: the decimal number at its start after any leading
// spaces, or 0 when it does not start with one. Whatever follows the number is ignored.
double versionPartValue(const QString& part);

// The program's own version as the update check compares it: major, a point, minor.
QString ownVersionText();

// Whether the cleaned text of the published version file names a newer version than own ("2.1").
// Only the first two parts count and they compare as numbers, so 2.10 is newer than 2.9. A text
// under 8 characters is taken as "0.0", and a text without a second part is never newer.
bool publishedIsNewer(const QString& published, const QString& own);
