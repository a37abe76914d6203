#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

// Replaces a file in one step: the new content goes to a hidden file beside it, which is renamed
// over it only once complete and on disk. A crash, a full disk or a failed write leaves either the
// old file or the new one, never half of one, and no temporary file behind.
namespace AtomicReplace {

// Every temporary file the program makes starts with this, so that a leftover one is known as ours.
inline constexpr char TempPrefix[] = ".oxbrindle-";

// The step that failed, so that each caller can word the failure in its own terms.
enum class Step { CreateTemp, Write, SetPermissions, Flush, Rename };

class Failure : public std::runtime_error {
public:
    Failure(Step step, int error, std::string tempPath);

    Step step() const { return m_step; }
    int error() const { return m_error; } // an errno value
    // Empty when no temporary file was made.
    const std::string& tempPath() const { return m_tempPath; }

private:
    Step m_step;
    int m_error;
    std::string m_tempPath;
};

// The temporary file is named TempPrefix + purpose + "-XXXXXX". mode, when given, is set on the new
// file; without it the umask decides, as for any new file. fill writes the content to fd; anything
// it throws passes through once the temporary file is gone (a Failure gets the temporary file's
// path). Throws Failure.
void replace(const std::string& destination, std::string_view purpose, std::optional<mode_t> mode,
             const std::function<void(int fd)>& fill);

// The same with the content in memory; a failed write is a Failure at Step::Write.
void replace(const std::string& destination, std::string_view purpose, std::optional<mode_t> mode,
             std::span<const std::uint8_t> content);

} // namespace AtomicReplace
