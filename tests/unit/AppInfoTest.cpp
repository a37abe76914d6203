#include "installs/AppInfo.h"

#include "support/AppInfoWriter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::vector<AppInfoVersion> versions{AppInfoVersion::V27, AppInfoVersion::V28, AppInfoVersion::V29};

std::string name(AppInfoVersion version) {
    return version == AppInfoVersion::V27 ? "v27" : version == AppInfoVersion::V28 ? "v28" : "v29";
}

Vdf::Node text(std::string key, std::string value) {
    return {std::move(key), std::move(value), {}, false};
}
Vdf::Node block(std::string key, std::vector<Vdf::Node> children) {
    return {std::move(key), {}, std::move(children), true};
}

// Apps on either side of the wanted one share its keys, so a v29 key table mixes them.
std::vector<AppInfoApp> threeApps() {
    return {{10, {Kv::block("appinfo", {Kv::int32("appid", 10), Kv::string("name", "Counter")})}},
            steamPlayManifests({{"proton_9", 2805730, ""}, {"proton_316", 961940, "proton_316_beta"}}),
            {32380, {Kv::block("appinfo", {Kv::int32("appid", -1), Kv::block("extended", {})})}}};
}

// Little-endian, as the file and this machine have it; at any offset, aligned or not.
void setSizeField(std::string& file, std::size_t at, std::uint32_t value) {
    std::memcpy(file.data() + at, &value, sizeof value);
}

TEST(AppInfo, ReadsOneAppsEntryInEveryVersion) {
    const Vdf::Node manifests = block(
        "",
        {block(
            "appinfo",
            {text("appid", "891390"),
             block("extended",
                   {block("compat_tools",
                          {block("proton_9", {text("appid", "2805730"), text("from_oslist", "windows"),
                                              text("to_oslist", "linux"), text("display_name", "proton_9")}),
                           block("proton_316",
                                 {text("appid", "961940"), text("from_oslist", "windows"),
                                  text("to_oslist", "linux"), text("display_name", "proton_316"),
                                  text("aliases", "proton_316_beta")})})})})});
    for (AppInfoVersion version : versions) {
        const std::string file = appInfoFile(version, threeApps());
        const AppInfo::Result found = AppInfo::findApp(file, AppInfo::SteamPlayManifests);
        EXPECT_TRUE(found.ok()) << name(version) << ": " << found.error;
        EXPECT_EQ(found.app, manifests) << name(version);

        const AppInfo::Result last = AppInfo::findApp(file, 32380);
        ASSERT_TRUE(last.app) << name(version) << ": " << last.error;
        EXPECT_EQ(last.app->text({"appinfo", "appid"}), "-1") << name(version);

        const AppInfo::Result missing = AppInfo::findApp(file, 4000);
        EXPECT_TRUE(missing.ok() && !missing.app) << name(version) << ": " << missing.error;
    }
}

TEST(AppInfo, GivesNothingForAFileCutShortAnywhere) {
    for (AppInfoVersion version : versions) {
        // The wanted app last: the entry ending the list is all a cut may take without harm, and
        // in v29 not even that, as the key table follows it.
        std::vector<AppInfoApp> apps = threeApps();
        std::swap(apps[1], apps[2]);
        const std::string file = appInfoFile(version, apps);
        const std::size_t needed = file.size() - (version == AppInfoVersion::V29 ? 0 : 4);
        for (std::size_t length = 0; length < needed; ++length) {
            const AppInfo::Result found = AppInfo::findApp(std::string_view(file).substr(0, length), 891390);
            EXPECT_FALSE(found.app || found.ok()) << name(version) << " cut to " << length << " bytes";
        }
    }
}

TEST(AppInfo, RefusesHostileFiles) {
    struct Case {
        const char* name;
        std::string file;
    };
    std::vector<Case> cases{{"no header", ""}, {"an unknown version", appInfoFile(AppInfoVersion::V28, {})}};
    cases[1].file[0] = '\x30';
    for (AppInfoVersion version : versions) {
        std::string huge = appInfoFile(version, threeApps());
        setSizeField(huge, firstEntrySizeAt(version), 0xfffffff0);
        cases.push_back({"an entry's size past the end", huge});
        std::string tiny = appInfoFile(version, {steamPlayManifests({})});
        setSizeField(tiny, firstEntrySizeAt(version), 3);
        cases.push_back({"an entry too short for its fields", tiny});
    }
    std::string tableOffset = appInfoFile(AppInfoVersion::V29, threeApps());
    *reinterpret_cast<std::int64_t*>(tableOffset.data() + 8) =
        static_cast<std::int64_t>(tableOffset.size()) + 1;
    cases.push_back({"a key table past the end", tableOffset});
    *reinterpret_cast<std::int64_t*>(tableOffset.data() + 8) = -16;
    cases.push_back({"a key table before the start", tableOffset});

    std::string count = appInfoFile(AppInfoVersion::V29, threeApps());
    const auto tableAt = *reinterpret_cast<const std::int64_t*>(count.data() + 8);
    setSizeField(count, static_cast<std::size_t>(tableAt), 0xffffffff);
    cases.push_back({"a key table claiming four billion keys", count});

    std::string index = appInfoFile(AppInfoVersion::V29, {steamPlayManifests({})});
    // The first pair of the entry: type byte, then the index of "appinfo".
    setSizeField(index, 16 + 8 + 60 + 1, 7);
    cases.push_back({"a key index past the table", index});

    std::string wide = appInfoFile(AppInfoVersion::V27, {{891390, {Kv::string("name", "x")}}});
    wide[8 + 8 + 40] = '\x05';
    cases.push_back({"a wide string", wide});

    // A 64 KiB key stored once in the v29 table and named by 300 pairs of five bytes each.
    std::vector<Kv> shared;
    for (int i = 0; i < 300; ++i)
        shared.push_back(Kv::int32(std::string(64 * 1024, 'k'), i));
    cases.push_back({"keys shared past the size budget",
                     appInfoFile(AppInfoVersion::V29, {{891390, {Kv::block("appinfo", shared)}}})});

    for (const Case& c : cases) {
        const AppInfo::Result found = AppInfo::findApp(c.file, 891390);
        EXPECT_FALSE(found.app) << c.name;
        EXPECT_FALSE(found.ok()) << c.name;
    }
}

TEST(AppInfo, NestsAsDeepAsTheTextReaderAndNoDeeper) {
    const auto nested = [](int depth) {
        Kv innermost = Kv::string("leaf", "x");
        for (int i = 0; i < depth; ++i)
            innermost = Kv::block("b", {innermost});
        return appInfoFile(AppInfoVersion::V29, {{891390, {innermost}}});
    };
    const AppInfo::Result deepest = AppInfo::findApp(nested(AppInfo::MaxDepth), 891390);
    EXPECT_TRUE(deepest.app) << deepest.error;
    const AppInfo::Result tooDeep = AppInfo::findApp(nested(AppInfo::MaxDepth + 1), 891390);
    EXPECT_FALSE(tooDeep.app);
    EXPECT_EQ(tooDeep.error, "blocks nested too deep");
}

} // namespace
