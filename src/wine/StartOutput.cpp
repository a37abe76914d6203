#include "wine/StartOutput.h"

#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace {

// Enough for the last lines of a message, however much Wine wrote before it.
constexpr off_t TailBytes = 16 * 1024;
constexpr std::size_t LineBytes = 300;

UniqueFd unnamedFile() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    const std::string where = error ? std::string("/tmp") : folder.string();
    UniqueFd file(::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (file.get() >= 0)
        return file;
    // File systems without O_TMPFILE: a name that goes at once.
    std::string name = where + "/oxbrindle-start-XXXXXX";
    file = UniqueFd(::mkostemp(name.data(), O_CLOEXEC));
    if (file.get() >= 0)
        ::unlink(name.c_str());
    return file;
}

} // namespace

StartOutput::StartOutput() : m_file(unnamedFile()) {}

std::string StartOutput::lastLines(std::size_t lines) const {
    struct stat info {};
    if (m_file.get() < 0 || ::fstat(m_file.get(), &info) != 0)
        return {};
    const off_t from = info.st_size > TailBytes ? info.st_size - TailBytes : 0;
    std::string text(static_cast<std::size_t>(info.st_size - from), '\0');
    const ssize_t read = ::pread(m_file.get(), text.data(), text.size(), from);
    text.resize(read > 0 ? static_cast<std::size_t>(read) : 0);

    std::deque<std::string> kept;
    std::string_view rest(text);
    // The first line of a tail that starts mid-file is cut at its front.
    if (from > 0 && rest.find('\n') != std::string_view::npos)
        rest.remove_prefix(rest.find('\n') + 1);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        kept.emplace_back(line.substr(0, LineBytes));
        if (kept.size() > lines)
            kept.pop_front();
    }
    std::string joined;
    for (const std::string& line : kept)
        joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}
