#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Binary KeyValues pairs as appinfo.vdf holds them, for fixtures.
struct Kv {
    enum class Type { Text, Number, Block };
    std::string key;
    Type type = Type::Text;
    std::string text;
    std::int32_t number = 0;
    std::vector<Kv> children;

    static Kv string(std::string key, std::string text) {
        return {std::move(key), Type::Text, std::move(text), 0, {}};
    }
    static Kv int32(std::string key, std::int32_t number) {
        return {std::move(key), Type::Number, {}, number, {}};
    }
    static Kv block(std::string key, std::vector<Kv> children) {
        return {std::move(key), Type::Block, {}, 0, std::move(children)};
    }
};

enum class AppInfoVersion { V27, V28, V29 };

struct AppInfoApp {
    std::uint32_t id = 0;
    std::vector<Kv> pairs;
};

// appinfo.vdf as Steam writes it in that version: the apps in order, the entry ending the list and,
// in v29, the key table the keys index.
std::string appInfoFile(AppInfoVersion version, const std::vector<AppInfoApp>& apps);

// Where the first entry's size field sits in a file of that version.
std::size_t firstEntrySizeAt(AppInfoVersion version);

// The Steam Play manifests app: each (name, app id, aliases) under appinfo/extended/compat_tools.
struct ManifestTool {
    std::string name;
    std::int32_t appId = 0;
    std::string aliases;
};
AppInfoApp steamPlayManifests(const std::vector<ManifestTool>& tools);
