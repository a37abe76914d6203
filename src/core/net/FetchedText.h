#pragma once

#include <QString>
#include <optional>

class HttpClient;

// The body of url, one character per byte, or nothing when no whole reply came (HttpClient::get). An
// HTTP error page is a body like any other.
std::optional<QString> fetchUrlText(HttpClient& http, const QString& url);

// A fetched text as one line: the text before its first NUL, without line feeds. Carriage returns
// and other white space stay.
QString cleanFetchedText(const QString& text);
