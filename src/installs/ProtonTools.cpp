#include "installs/ProtonTools.h"

#include "core/Log.h"
#include "installs/Runners.h"
#include "installs/SteamLibrary.h"
#include "installs/Vdf.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::vector<long> numbersIn(std::string_view name) {
    std::vector<long> numbers;
    for (std::size_t i = 0; i < name.size();) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            ++i;
            continue;
        }
        long number = 0;
        // Long runs of digits are no version; capping keeps the arithmetic sane.
        for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
            number = std::min(number * 10 + (name[i] - '0'), 1'000'000'000L);
        numbers.push_back(number);
    }
    return numbers;
}

template <class Visit> void eachFolder(const fs::path& parent, Visit visit) {
    std::error_code error;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored))
            visit(it->path());
    }
}

bool windowsToLinux(const Vdf::Node& declared) {
    // Steam lists a tool for Windows games only when it runs Windows programs; an absent list is
    // taken as Proton's.
    const auto from = declared.text({"from_oslist"});
    return !from || from->empty() || from->find("windows") != std::string::npos;
}

// The tools one compatibilitytool.vdf declares. A tool's own name is the key of its block, whatever
// its folder is called; install_path is absolute or relative to the file's folder.
void declaredTools(const fs::path& file, const std::vector<long>& version, std::vector<ProtonTool>& tools) {
    const std::optional<Vdf::Node> declaration = readVdf(file);
    const Vdf::Node* declared = declaration ? declaration->child("compatibilitytools") : nullptr;
    declared = declared ? declared->child("compat_tools") : nullptr;
    if (!declared)
        return;
    for (const Vdf::Node& tool : declared->children) {
        if (!tool.isBlock || tool.key.empty() || !windowsToLinux(tool))
            continue;
        const fs::path installed = file.parent_path() / tool.text({"install_path"}).value_or(".");
        if (auto wine = Runners::protonWine(installed.lexically_normal()))
            tools.push_back({tool.key, *wine, version.empty() ? numbersIn(tool.key) : version, true});
    }
}

// A folder Steam reads custom tools from: a compatibilitytool.vdf in it, and one in each folder in
// it. A folder without one holding a Proton's Wine still counts, under the folder's name.
void customToolsIn(const fs::path& parent, std::vector<ProtonTool>& tools) {
    std::error_code ignored;
    if (fs::is_regular_file(parent / "compatibilitytool.vdf", ignored))
        declaredTools(parent / "compatibilitytool.vdf", {}, tools);
    eachFolder(parent, [&](const fs::path& folder) {
        const std::string name = folder.filename().string();
        if (fs::exists(folder / "compatibilitytool.vdf", ignored)) {
            declaredTools(folder / "compatibilitytool.vdf", numbersIn(name), tools);
        } else if (auto wine = Runners::protonWine(folder)) {
            tools.push_back({name, *wine, numbersIn(name), true});
        }
    });
}

} // namespace

std::string valveToolName(std::string_view folderName) {
    const std::vector<long> numbers = numbersIn(folderName);
    if (!numbers.empty()) {
        std::string name = "proton_" + std::to_string(numbers[0]);
        if (numbers.size() > 1 && numbers[1] != 0)
            name += std::to_string(numbers[1]);
        return name;
    }
    std::string name = "proton";
    std::string_view rest = folderName.substr(std::min<std::size_t>(6, folderName.size()));
    bool wordStarts = true;
    for (char c : rest) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStarts = true;
            continue;
        }
        if (wordStarts)
            name += '_';
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        wordStarts = false;
    }
    return name;
}

std::vector<ProtonTool> findProtonTools(const std::vector<fs::path>& libraries, const fs::path& steamRoot,
                                        const std::vector<fs::path>& compatToolFolders) {
    std::vector<ProtonTool> tools;
    for (const fs::path& library : libraries) {
        eachFolder(steamAppsOf(library) / "common", [&](const fs::path& folder) {
            const std::string name = folder.filename().string();
            if (name.rfind("Proton", 0) != 0)
                return;
            if (auto wine = Runners::protonWine(folder))
                tools.push_back({valveToolName(name), *wine, numbersIn(name)});
        });
    }
    customToolsIn(steamRoot / "compatibilitytools.d", tools);
    for (const fs::path& folder : compatToolFolders)
        customToolsIn(folder, tools);
    return tools;
}

std::optional<ProtonTool> chooseProton(const std::vector<ProtonTool>& tools,
                                       const std::optional<std::string>& mapped,
                                       const ManifestLookup& fromManifest) {
    if (mapped && !mapped->empty()) {
        const auto named = [&](bool custom) {
            return std::find_if(tools.begin(), tools.end(), [&](const ProtonTool& tool) {
                return tool.custom == custom && tool.name == *mapped;
            });
        };
        if (const auto custom = named(true); custom != tools.end())
            return *custom;
        if (fromManifest) {
            if (std::optional<ProtonTool> valve = fromManifest(*mapped))
                return valve;
        }
        if (const auto valve = named(false); valve != tools.end())
            return *valve;
        qCWarning(lcInstalls).noquote()
            << "The Proton Steam names for the game," << QString::fromStdString(*mapped)
            << "is not installed; taking the newest";
    }
    const auto newest = std::max_element(tools.begin(), tools.end(),
                                         [](const auto& a, const auto& b) { return a.version < b.version; });
    if (newest == tools.end())
        return std::nullopt;
    return *newest;
}
