#include "installs/SteamTools.h"

#include "installs/SteamLibrary.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Runtimes can require a runtime in turn (scout on soldier); a chain longer than this is a loop.
constexpr int MaxRequiredTools = 4;

struct ToolManifest {
    CompatTool tool;
    std::string requiredApp;
};

bool isAppId(const std::string& text) {
    return !text.empty() && text.size() < 12 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The words of a manifest's command line. Its first word names the tool's program relative to the
// tool's folder ("/proton"); %verb% stands for the verb of manifests of version 2. Version 1 manifests
// give the verb's own command line beside the one for "run".
std::optional<ToolManifest> readManifest(const fs::path& toolFolder) {
    const fs::path path = toolFolder / "toolmanifest.vdf";
    const std::optional<Vdf::Node> file = readVdf(path);
    const Vdf::Node* manifest = file ? file->child("manifest") : nullptr;
    if (!manifest)
        return std::nullopt;
    const std::string line = manifest->text({std::string("commandline_") + SteamGameVerb})
                                 .value_or(manifest->text({"commandline"}).value_or(""));
    ToolManifest read{{{}, path}, manifest->text({"require_tool_appid"}).value_or("")};
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        for (std::size_t at = word.find("%verb%"); at != std::string::npos; at = word.find("%verb%", at))
            word.replace(at, 6, SteamGameVerb);
        if (!read.tool.command.empty()) {
            read.tool.command.push_back(word);
            continue;
        }
        // A program outside the tool's folder is no tool's.
        const fs::path program = (toolFolder / word.substr(1)).lexically_normal();
        std::error_code error;
        if (word[0] != '/' || word.find("..") != std::string::npos || !fs::is_regular_file(program, error))
            return std::nullopt;
        read.tool.command.push_back(program.string());
    }
    if (read.tool.command.empty())
        return std::nullopt;
    return read;
}

std::optional<ToolManifest> installedApp(const std::string& app, const std::vector<fs::path>& libraries) {
    for (const fs::path& library : libraries) {
        if (const std::optional<fs::path> folder = appFolderIn(library, app))
            if (std::optional<ToolManifest> manifest = readManifest(*folder))
                return manifest;
    }
    return std::nullopt;
}

} // namespace

std::vector<CompatTool> steamToolsFor(const fs::path& protonFolder, const std::vector<fs::path>& libraries) {
    std::optional<ToolManifest> tool = readManifest(protonFolder);
    std::vector<CompatTool> tools;
    for (int depth = 0; tool && depth <= MaxRequiredTools; ++depth) {
        tools.insert(tools.begin(), tool->tool);
        tool = isAppId(tool->requiredApp) ? installedApp(tool->requiredApp, libraries) : std::nullopt;
    }
    return tools;
}
