#include "installs/YamlLimits.h"

#include <algorithm>
#include <vector>

namespace {

// The number of "- " (or a final "-") sequence entries that start the line.
int leadingDashes(std::string_view line) {
    int dashes = 0;
    std::size_t at = 0;
    while (at < line.size() && line[at] == '-' && (at + 1 == line.size() || line[at + 1] == ' ')) {
        ++dashes;
        at = line.find_first_not_of(' ', at + 1);
        if (at == std::string_view::npos)
            break;
    }
    return dashes;
}

} // namespace

int yamlNestingBound(std::string_view text) {
    std::vector<std::size_t> indents; // the open block levels, innermost last, strictly increasing
    int flow = 0;
    int deepest = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
        const std::string_view content = line.substr(indent);
        if (content.empty() || content[0] == '#' || content[0] == '\r')
            continue;
        // Inside flow brackets indentation means nothing.
        int block = static_cast<int>(indents.size());
        if (flow == 0) {
            while (!indents.empty() && indents.back() >= indent)
                indents.pop_back();
            indents.push_back(indent);
            block = static_cast<int>(indents.size()) + leadingDashes(content);
        }
        int peak = flow;
        for (const char c : content) {
            if (c == '[' || c == '{')
                peak = std::max(peak, ++flow);
            else if ((c == ']' || c == '}') && flow > 0)
                --flow;
        }
        deepest = std::max(deepest, block + peak);
    }
    return deepest;
}
