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

// The store storeName gives name; nothing for a name no store has, letter case included.
inline std::optional<Store> storeNamed(std::string_view name) {
    for (const Store store : {Store::Steam, Store::Heroic, Store::Lutris, Store::PickedByHand}) {
        if (name == storeName(store))
            return store;
    }
    return std::nullopt;
}

// One install of the game: its folder, its program and what runs it.
struct Install {
    Store store = Store::PickedByHand;
    std::filesystem::path folder;
    std::filesystem::path program; // jk.exe or JediKnight.exe inside folder
    Runner runner;

    bool operator==(const Install&) const = default;
};
