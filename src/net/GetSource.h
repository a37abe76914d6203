#pragma once

#include <QString>

class HttpClient;
class QLineEdit;

// The body of url, one character per byte. A body shorter than 256 bytes comes back padded with NUL
// characters to 256; a URL that cannot be opened gives the empty text. An HTTP error page is a body
// like any other.
QString FetchUrlText(HttpClient& http, const QString& url);

// Passes a fetched text through the main window's working text box (see CleaningTextBox): what comes
// back is the text before its first NUL, without line feeds.
QString CleanFetchedText(QLineEdit& text1, const QString& text);
