#pragma once

#include "core/installs/Runner.h"

#include <filesystem>
#include <vector>

// The verb Steam gives a game's own start: the tools wait for what ran in the prefix before to end,
// then run the game and wait for it.
inline constexpr char SteamGameVerb[] = "waitforexitandrun";

// The tools Steam runs a game through with the Proton in protonFolder, outermost first: the tools its
// toolmanifest.vdf requires (require_tool_appid, the Steam Linux Runtime), as installed in one of the
// libraries, then Proton's own script. A required tool that is not installed is left out, so Proton's
// script runs alone; nothing when Proton has no manifest or no program it names.
std::vector<CompatTool> steamToolsFor(const std::filesystem::path& protonFolder,
                                      const std::vector<std::filesystem::path>& libraries);
