#include "ondemand/ProgramModule.h"

#include "core/Log.h"

#include <dlfcn.h>

namespace fs = std::filesystem;

namespace ProgramModule {

std::vector<fs::path> defaultFolders() {
    std::error_code error;
    const fs::path binFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    return {binFolder, (binFolder / OXB_INSTALLED_MODULE_FOLDER).lexically_normal()};
}

void* entry(const std::vector<fs::path>& folders, const std::string& file, const char* symbol) {
    std::string lookedIn;
    for (const fs::path& folder : folders) {
        const fs::path path = folder / file;
        std::error_code error;
        if (!fs::exists(path, error)) {
            lookedIn += (lookedIn.empty() ? "" : ", ") + folder.string();
            continue;
        }
        // Local: the module's own copies of the program's code must not stand in for the binary's.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            throw ModuleError("Cannot load " + path.string() + ": " + ::dlerror());
        void* address = ::dlsym(module, symbol);
        if (!address)
            throw ModuleError(path.string() + " lacks " + symbol);
        qCInfo(lcPlatform, "Loaded %s", path.c_str());
        return address;
    }
    throw ModuleError(file + " is missing: looked in " + lookedIn);
}

} // namespace ProgramModule
