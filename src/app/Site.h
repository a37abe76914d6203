#pragma once

// The web site that publishes the program. The About window names it, and the update check fetches
// the published version and the download from it.
namespace Site {
inline constexpr const char* Address = "https://oxbrindle.example/";
} // namespace Site
