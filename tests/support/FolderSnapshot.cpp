#include "support/FolderSnapshot.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::map<std::string, std::string> snapshot(const fs::path& root, const fs::path& leaveOut) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!leaveOut.empty() && it->path() == leaveOut) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = it->path().lexically_relative(root).string();
        const auto type = it->symlink_status(error).type();
        if (type == fs::file_type::symlink) {
            entries[name] = "link to " + fs::read_symlink(it->path(), error).string();
        } else if (type == fs::file_type::directory) {
            entries[name] = "folder";
        } else if (type == fs::file_type::regular) {
            std::ifstream in(it->path(), std::ios::binary);
            entries[name] = std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            entries[name] = "other";
        }
    }
    return entries;
}
