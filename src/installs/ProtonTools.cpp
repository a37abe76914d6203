#include "installs/ProtonTools.h"

#include "core/Log.h"
#include "installs/Runners.h"
#include "installs/SmallFile.h"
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

// A tool's own name is the key of its block in compatibilitytool.vdf; the folder's name when that
// file says nothing usable.
ProtonTool customTool(const fs::path& folder) {
    ProtonTool tool{folder.filename().string(), {}, numbersIn(folder.filename().string())};
    fs::path installed = folder;
    const Vdf::ParseResult parsed = Vdf::parse(readStoreFile(folder / "compatibilitytool.vdf").value_or(""));
    const Vdf::Node* tools = parsed.root.child("compatibilitytools");
    tools = tools ? tools->child("compat_tools") : nullptr;
    if (tools && !tools->children.empty() && tools->children.front().isBlock) {
        const Vdf::Node& first = tools->children.front();
        tool.name = first.key;
        if (auto path = first.text({"install_path"}); path && !path->empty())
            installed = folder / *path;
    }
    if (auto wine = Runners::protonWine(installed))
        tool.wine = *wine;
    return tool;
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

std::vector<ProtonTool> findProtonTools(const std::vector<fs::path>& libraries, const fs::path& steamRoot) {
    std::vector<ProtonTool> tools;
    for (const fs::path& library : libraries) {
        eachFolder(library / "steamapps/common", [&](const fs::path& folder) {
            const std::string name = folder.filename().string();
            if (name.rfind("Proton", 0) != 0)
                return;
            if (auto wine = Runners::protonWine(folder))
                tools.push_back({valveToolName(name), *wine, numbersIn(name)});
        });
    }
    eachFolder(steamRoot / "compatibilitytools.d", [&](const fs::path& folder) {
        ProtonTool tool = customTool(folder);
        if (!tool.wine.empty())
            tools.push_back(std::move(tool));
    });
    return tools;
}

const ProtonTool* chooseProton(const std::vector<ProtonTool>& tools,
                               const std::optional<std::string>& mapped) {
    if (mapped && !mapped->empty()) {
        for (const ProtonTool& tool : tools) {
            if (tool.name == *mapped)
                return &tool;
        }
        qCWarning(lcInstalls).noquote()
            << "The Proton Steam names for the game," << QString::fromStdString(*mapped)
            << "is not installed; taking the newest";
    }
    const auto newest = std::max_element(tools.begin(), tools.end(),
                                         [](const auto& a, const auto& b) { return a.version < b.version; });
    return newest == tools.end() ? nullptr : &*newest;
}
