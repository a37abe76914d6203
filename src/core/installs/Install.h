#pragma once

#include "core/installs/Runner.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

// The game's program as each release names it, in any letter case: jk.exe, or JediKnight.exe as the
// Steam release has it. A folder with both runs jk.exe.
inline constexpr std::array<std::string_view, 2> gameProgramNames{"jk.exe", "JediKnight.exe"};

enum class Store { Steam, Heroic, Lutris, PickedByHand };

// How a store is named where players read it and where the settings keep it.
inline const char* storeName(Store store) {
    switch (store) {
    case Store::Steam:
        return "Steam";
    case Store::Heroic:
        return "Heroic";
    case Store::Lutris:
        return "Lutris";
    case Store::PickedByHand:
        break;
    }
    return "Folder";
}

// The store a name given by storeName stands for; nothing for any other text.
inline std::optional<Store> storeNamed(std::string_view name) {
    for (const Store store : {Store::Steam, Store::Heroic, Store::Lutris, Store::PickedByHand})
        if (name == storeName(store))
            return store;
    return std::nullopt;
}

// One install of the game: its folder, its program and what runs it.
struct Install {
    Store store = Store::PickedByHand;
    std::filesystem::path folder;
    // jk.exe or JediKnight.exe inside folder; empty where the install was not found by a search,
    // such as one read back from the settings, and the launch looks for it.
    std::filesystem::path program;
    Runner runner;

    bool operator==(const Install&) const = default;
};

// The install a game folder runs as, from what a search of the stores found for it now: the store's
// that lists it; else the one it ran as before, where a store does not list it for the moment (a
// client not running from its usual home, a library list being rewritten); else the folder alone,
// run with the system's Wine.
inline Install installToRun(const std::filesystem::path& folder, const std::optional<Install>& found,
                            const std::optional<Install>& before) {
    if (found && found->store != Store::PickedByHand)
        return *found;
    if (before)
        return *before;
    Install alone;
    alone.folder = folder;
    return alone;
}
