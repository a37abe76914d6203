#include "installs/SteamLaunchOptions.h"

#include "core/Log.h"
#include "core/PathText.h"
#include "installs/SmallFile.h"
#include "installs/SteamLibrary.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// A SteamID64 of an individual account is this plus the 32-bit account id that names its folder
// below userdata.
constexpr std::uint64_t IndividualAccounts = 76561197960265728ULL;

// The text as a whole decimal number; none for anything else, a sign included.
std::optional<std::uint64_t> wholeNumber(std::string_view text) {
    std::uint64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && !text.empty() ? std::optional(number) : std::nullopt;
}

std::optional<std::uint32_t> accountIdOf(const std::string& steamId) {
    const std::optional<std::uint64_t> id = wholeNumber(steamId);
    if (!id || *id < IndividualAccounts || *id - IndividualAccounts > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(*id - IndividualAccounts);
}

std::optional<std::uint64_t> timestampOf(const Vdf::Node& user) {
    const std::optional<std::string> text = user.text({"Timestamp"});
    return text ? wholeNumber(*text) : std::nullopt;
}

// The account marked MostRecent. Clients that left no account so marked (one logged out, or a
// file another tool rewrote) still stamp each login: the newest stamp is then the last account.
std::optional<std::uint32_t> lastAccount(const fs::path& root) {
    const fs::path path = root / "config/loginusers.vdf";
    const std::optional<Vdf::Node> logins = readVdf(path);
    const Vdf::Node* users = logins ? logins->child("users") : nullptr;
    if (!users || !users->isBlock)
        return std::nullopt;
    const Vdf::Node* newest = nullptr;
    std::uint64_t newestTime = 0;
    for (const Vdf::Node& user : users->children) {
        if (!user.isBlock || !accountIdOf(user.key))
            continue;
        if (user.text({"MostRecent"}) == "1")
            return accountIdOf(user.key);
        const std::optional<std::uint64_t> time = timestampOf(user);
        if (time && (!newest || *time > newestTime)) {
            newest = &user;
            newestTime = *time;
        }
    }
    if (!newest)
        return std::nullopt;
    qCInfo(lcInstalls).noquote() << "No account in" << pathText(path.native())
                                 << "is marked MostRecent: taking the launch options of"
                                 << QString::fromStdString(newest->key) << "(Timestamp" << newestTime
                                 << "), the last to log in";
    return accountIdOf(newest->key);
}

// localconfig.vdf keeps every game's settings and the friends list; a long-used account's runs to
// several megabytes.
constexpr std::size_t LocalConfigLimit = 32 * 1024 * 1024;

} // namespace

LaunchOptions steamLaunchOptions(const fs::path& root, std::string_view appId) {
    const std::optional<std::uint32_t> account = lastAccount(root);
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
