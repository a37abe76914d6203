#pragma once

#include <cstddef>
#include <string_view>

// Lutris writes a game's settings as a few dozen lines nested three or four levels deep. yaml-cpp
// builds a node for every value and recurses once per level, so a few megabytes nested thousands
// of levels deep cost hundreds of megabytes and seconds, or overflow the stack. Settings files
// beyond these limits are skipped before they are parsed.
inline constexpr std::size_t YamlSizeLimit = 256 * 1024;
inline constexpr int YamlDepthLimit = 32;

// An upper bound on how deep text nests, found in one pass without parsing: each line counts the
// increasing indentations still open above it (block mappings and sequences), its leading "- "
// entries (a sequence per dash), and the flow brackets [ and { open across lines. Brackets and
// indentation inside quoted texts, comments and block scalars count too: the bound can be too high
// for such text, never too low.
int yamlNestingBound(std::string_view text);
