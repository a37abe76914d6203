#include "archive/Utf8Locale.h"

#include <initializer_list>

Utf8Locale::Utf8Locale() {
    // C.UTF-8 is built into glibc from 2.35; the other is there on most desktops before that.
    for (const char* name : {"C.UTF-8", "en_US.UTF-8"}) {
        m_utf8 = ::newlocale(LC_ALL_MASK, name, nullptr);
        if (m_utf8)
            break;
    }
    // Without either, names outside ASCII still come through undecoded, and are read as CP437.
    if (m_utf8)
        m_previous = ::uselocale(m_utf8);
}

Utf8Locale::~Utf8Locale() {
    if (!m_utf8)
        return;
    ::uselocale(m_previous);
    ::freelocale(m_utf8);
}
