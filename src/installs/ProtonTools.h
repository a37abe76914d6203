#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Protons installed for one Steam client, and the one that runs the game.
struct ProtonTool {
    std::string name; // the name config.vdf maps games to: "proton_8", "GE-Proton9-1"
    std::filesystem::path wine;
    std::vector<long> version; // the numbers in the folder's name, newest compares greatest
};

// Valve's Protons in steamapps/common of every library, and the tools in the client's
// compatibilitytools.d. Only those holding a Wine count.
std::vector<ProtonTool> findProtonTools(const std::vector<std::filesystem::path>& libraries,
                                        const std::filesystem::path& steamRoot);

// The name Steam gives a Proton it ships by its folder: "Proton 8.0" is proton_8, "Proton 5.13" is
// proton_513, "Proton - Experimental" is proton_experimental.
std::string valveToolName(std::string_view folderName);

// The tool named mapped (as config.vdf maps it), else the newest; nothing when there is no tool.
const ProtonTool* chooseProton(const std::vector<ProtonTool>& tools,
                               const std::optional<std::string>& mapped);
