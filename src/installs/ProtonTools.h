#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Protons installed for one Steam client, and the one that runs the game.
struct ProtonTool {
    std::string name; // the name config.vdf maps games to: "proton_8", "GE-Proton9-1"
    std::filesystem::path wine;
    std::vector<long> version; // the numbers in the folder's name, newest compares greatest
    bool custom = false;       // declared by a compatibilitytool.vdf rather than shipped by Valve

    bool operator==(const ProtonTool&) const = default;
};

// Valve's Protons in steamapps/common of every library, then the custom tools of the client's
// compatibilitytools.d and of the other folders Steam reads (in the order they take precedence).
// Only those holding a Wine count.
std::vector<ProtonTool> findProtonTools(const std::vector<std::filesystem::path>& libraries,
                                        const std::filesystem::path& steamRoot,
                                        const std::vector<std::filesystem::path>& compatToolFolders);

// The name Steam gives a Proton it ships by its folder: "Proton 8.0" is proton_8, "Proton 5.13" is
// proton_513, "Proton - Experimental" is proton_experimental.
std::string valveToolName(std::string_view folderName);

// The Valve tool Steam's own manifest gives for a name, when it is installed.
using ManifestLookup = std::function<std::optional<ProtonTool>(const std::string& name)>;

// The tool named mapped (as config.vdf maps it) as Steam resolves the name: a custom tool of that
// name first, then the tool the Steam Play manifest gives, then a Valve Proton whose folder spells
// the name. The newest tool when nothing is mapped or the mapped one is not installed; nothing
// when there is no tool.
std::optional<ProtonTool> chooseProton(const std::vector<ProtonTool>& tools,
                                       const std::optional<std::string>& mapped,
                                       const ManifestLookup& fromManifest);
