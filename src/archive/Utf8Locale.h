#pragma once

#include <locale.h>

// Puts this thread, for its lifetime, in a UTF-8 locale. libarchive converts every stored name to
// the current locale's character set; in the "C" locale a program may run in, a name outside ASCII
// would fail to convert and come back garbled. A thread's own locale (uselocale) leaves the rest of
// the program as it was.
class Utf8Locale {
public:
    Utf8Locale();
    ~Utf8Locale();
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t m_utf8 = nullptr;
    locale_t m_previous = nullptr;
};
