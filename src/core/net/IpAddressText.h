#pragma once

#include <QString>

// The text without ASCII white space (space, tab, line ends) at either end; NUL characters stay.
QString trimWhiteSpace(const QString& text);

// Whether text is exactly one IPv4 or IPv6 address, nothing before or after it.
bool isIpAddress(const QString& text);
