#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shared modules this program is built in: the parts whose libraries the first window does not
// need (libarchive for installs from archives; SQLite and yaml-cpp for the stores' files) are kept out
// of the binary, so that a start maps, relocates and initialises none of them.
namespace ProgramModule {

// Where modules are looked for, in order: beside the binary (the build tree), then the folder they
// are installed to.
std::vector<std::filesystem::path> defaultFolders();

// The address of symbol in the module named file, from the first of folders that holds it. The
// module is opened once and stays open for the rest of the process. Throws ModuleError, saying where
// it was looked for and why it could not be loaded.
void* entry(const std::vector<std::filesystem::path>& folders, const std::string& file, const char* symbol);

} // namespace ProgramModule
