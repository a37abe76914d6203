#pragma once

#include <QString>
#include <string>
#include <string_view>

// A Linux file name is bytes, whatever the locale; the screen, the settings and Qt's file classes
// take text. Both directions go through Qt's file name encoding, so the text is what a file
// dialog shows for the same file and the bytes are what QFile opens for the same text.
//
// A name that is not valid UTF-8 comes back with U+FFFD in place of its stray bytes, and its text
// turns back into other bytes: compare pathBytes(pathText(bytes)) with bytes where that matters.
QString pathText(std::string_view path);
std::string pathBytes(const QString& text);
