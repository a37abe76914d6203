#pragma once

#include <cstddef>
#include <cstdint>

// The notify-icon record in its 88-byte layout, so a Windows backend can hand it to the shell as it is.
// Handles are 32-bit fields there, which an X11 window id also fits in.
struct TrayIconData {
    // Bits of flags: which of the fields below the call should look at.
    static constexpr std::uint32_t HasMessage = 1;
    static constexpr std::uint32_t HasIcon = 2;
    static constexpr std::uint32_t HasTip = 4;
    static constexpr std::size_t TipLength = 64;

    std::uint32_t size;
    std::uint32_t window;
    std::uint32_t id;
    std::uint32_t flags;
    std::uint32_t callbackMessage;
    std::uint32_t icon;
    // Single-byte characters; the text ends at the first NUL, whatever fills the rest.
    char tip[TipLength];
};

static_assert(sizeof(TrayIconData) == 88);
static_assert(offsetof(TrayIconData, icon) == 20 && offsetof(TrayIconData, tip) == 24);
