#pragma once

#include "platform/Runner.h"

#include <filesystem>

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

// One install of the game: its folder, its program and what runs it.
struct Install {
    Store store = Store::PickedByHand;
    std::filesystem::path folder;
    std::filesystem::path executable; // jk.exe or JediKnight.exe inside folder
    Runner runner;

    bool operator==(const Install&) const = default;
};
