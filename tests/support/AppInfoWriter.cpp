#include "support/AppInfoWriter.h"

#include <algorithm>
#include <cstring>

namespace {

template <class Number> void put(std::string& out, Number value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

class PairWriter {
public:
    explicit PairWriter(bool keyTable) : m_keyTable(keyTable) {}

    void pairs(std::string& out, const std::vector<Kv>& pairs) {
        for (const Kv& pair : pairs) {
            out += static_cast<char>(pair.type == Kv::Type::Block  ? 0x00
                                     : pair.type == Kv::Type::Text ? 0x01
                                                                   : 0x02);
            key(out, pair.key);
            if (pair.type == Kv::Type::Block)
                this->pairs(out, pair.children);
            else if (pair.type == Kv::Type::Text)
                out.append(pair.text).push_back('\0');
            else
                put(out, pair.number);
        }
        out += '\x08';
    }

    std::string table() const {
        std::string out;
        put(out, static_cast<std::uint32_t>(m_keys.size()));
        for (const std::string& key : m_keys)
            out.append(key).push_back('\0');
        return out;
    }

private:
    void key(std::string& out, const std::string& key) {
        if (!m_keyTable) {
            out.append(key).push_back('\0');
            return;
        }
        auto found = std::find(m_keys.begin(), m_keys.end(), key);
        if (found == m_keys.end())
            found = m_keys.insert(m_keys.end(), key);
        put(out, static_cast<std::uint32_t>(found - m_keys.begin()));
    }

    bool m_keyTable;
    std::vector<std::string> m_keys;
};

} // namespace

std::size_t firstEntrySizeAt(AppInfoVersion version) {
    return (version == AppInfoVersion::V29 ? 16 : 8) + 4;
}

std::string appInfoFile(AppInfoVersion version, const std::vector<AppInfoApp>& apps) {
    const std::uint32_t magic = version == AppInfoVersion::V27   ? 0x07564427
                                : version == AppInfoVersion::V28 ? 0x07564428
                                                                 : 0x07564429;
    PairWriter writer(version == AppInfoVersion::V29);
    std::string entries;
    for (const AppInfoApp& app : apps) {
        // info state, last updated, access token, SHA-1, change number, and in v28 on the binary SHA-1:
        // the reader steps over them, so recognisable filler does.
        std::string body(version == AppInfoVersion::V27 ? 40 : 60, '\x5a');
        writer.pairs(body, app.pairs);
        put(entries, app.id);
        put(entries, static_cast<std::uint32_t>(body.size()));
        entries += body;
    }
    put(entries, std::uint32_t{0});

    std::string file;
    put(file, magic);
    put(file, std::uint32_t{1});
    if (version == AppInfoVersion::V29)
        put(file, static_cast<std::int64_t>(16 + entries.size()));
    file += entries;
    if (version == AppInfoVersion::V29)
        file += writer.table();
    return file;
}

AppInfoApp steamPlayManifests(const std::vector<ManifestTool>& tools) {
    std::vector<Kv> compatTools;
    for (const ManifestTool& tool : tools) {
        std::vector<Kv> fields{Kv::int32("appid", tool.appId), Kv::string("from_oslist", "windows"),
                               Kv::string("to_oslist", "linux"), Kv::string("display_name", tool.name)};
        if (!tool.aliases.empty())
            fields.push_back(Kv::string("aliases", tool.aliases));
        compatTools.push_back(Kv::block(tool.name, std::move(fields)));
    }
    return {
        891390,
        {Kv::block("appinfo", {Kv::int32("appid", 891390),
                               Kv::block("extended", {Kv::block("compat_tools", std::move(compatTools))})})}};
}
