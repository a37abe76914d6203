#pragma once

#include <QString>

class HttpClient;

// The body of url, one character per byte. A body shorter than 256 bytes comes back padded with NUL
// characters to 256; a URL that cannot be opened gives the empty text. An HTTP error page is a body
// like any other.
QString fetchUrlText(HttpClient& http, const QString& url);

// A fetched text as one line: the text before its first NUL, without line feeds. Carriage returns
// and other white space stay.
QString cleanFetchedText(const QString& text);
