#pragma once

#include <string>
#include <string_view>
#include <vector>

// Name comparison the way Windows and Wine compare file names: ignoring letter case, Unicode aware.
// Names that are not valid UTF-8 still compare: their stray bytes only ever equal themselves.
namespace WindowsNames {

bool equalIgnoringCase(std::string_view a, std::string_view b);

// Equal for two names exactly when equalIgnoringCase holds, so names can be hashed or sorted by it.
std::string caseKey(std::string_view name);
// The same into key, whose memory is reused: for keys made by the thousand.
void caseKeyInto(std::string_view name, std::string& key);

// Sorts names the way a Windows folder window lists them: ignoring letter case, then by their bytes.
void sortAsListed(std::vector<std::string>& names);

// '*' matches any run of characters and '?' any one character, ignoring letter case.
bool matchesPattern(std::string_view name, std::string_view pattern);

// Whether Windows refuses code in a file or folder name: a control character below U+0020, one of
// <>:"|?* or a separator, / or \.
bool isForbiddenInName(char32_t code);

} // namespace WindowsNames
