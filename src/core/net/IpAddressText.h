#pragma once

#include <QString>

// The text without spaces at either end; other white space and NUL characters stay.
QString trimSpaces(const QString& text);

// Whether text is exactly one IPv4 or IPv6 address, nothing before or after it.
bool isIpAddress(const QString& text);
