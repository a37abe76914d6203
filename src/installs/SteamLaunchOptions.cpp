#include "installs/SteamLaunchOptions.h"

#include "installs/SmallFile.h"
#include "installs/SteamLibrary.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A SteamID64 of an individual account is this plus the 32-bit account id that names its folder
// below userdata.
constexpr std::uint64_t IndividualAccounts = 76561197960265728ULL;

std::optional<std::uint32_t> accountIdOf(const std::string& steamId) {
    std::uint64_t id = 0;
    const char* end = steamId.data() + steamId.size();
    const auto [stop, error] = std::from_chars(steamId.data(), end, id);
    if (error != std::errc() || stop != end || id < IndividualAccounts ||
        id - IndividualAccounts > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(id - IndividualAccounts);
}

std::optional<std::uint32_t> mostRecentAccount(const fs::path& root) {
    const std::optional<Vdf::Node> logins = readVdf(root / "config/loginusers.vdf");
    const Vdf::Node* users = logins ? logins->child("users") : nullptr;
    if (!users || !users->isBlock)
        return std::nullopt;
    for (const Vdf::Node& user : users->children) {
        if (user.isBlock && user.text({"MostRecent"}) == "1")
            return accountIdOf(user.key);
    }
    return std::nullopt;
}

// localconfig.vdf keeps every game's settings and the friends list; a long-used account's runs to
// several megabytes.
constexpr std::size_t LocalConfigLimit = 32 * 1024 * 1024;

} // namespace

LaunchOptions steamLaunchOptions(const fs::path& root, std::string_view appId) {
    const std::optional<std::uint32_t> account = mostRecentAccount(root);
    if (!account)
        return {};
    const fs::path path = root / "userdata" / std::to_string(*account) / "config/localconfig.vdf";
    const std::optional<Vdf::Node> config = readVdf(path, LocalConfigLimit);
    if (!config)
        return {};
    const std::optional<std::string> text =
        config->text({"UserLocalConfigStore", "Software", "Valve", "Steam", "apps", appId, "LaunchOptions"});
    if (!text)
        return {};
    ParsedLaunchOptions parsed = parseSteamLaunchOptions(*text);
    if (!parsed.problem.empty())
        warnSkipping(path, "the game's launch options are not used: " + parsed.problem);
    return std::move(parsed.options);
}
