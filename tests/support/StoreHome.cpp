#include "support/StoreHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>
#include <sqlite3.h>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

QString qPath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

void writeJson(const StoreHome& home, const fs::path& path, const QJsonObject& object) {
    home.file(path, QJsonDocument(object).toJson().toStdString());
}

} // namespace

StoreHome::StoreHome() : m_home(fs::canonical(m_dir.path()) / "home of J\u00fcrgen") {
    fs::create_directories(m_home);
}

HomeFolders StoreHome::folders() const {
    HomeFolders folders = HomeFolders::of(m_home, nullptr, nullptr);
    // The machine's own compatibility tools are no part of the player's home a test builds.
    folders.steamCompatToolFolders.clear();
    return folders;
}

fs::path StoreHome::file(const fs::path& path, const std::string& content) const {
    const fs::path full = m_home / path;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << content;
    return full;
}

fs::path StoreHome::game(const fs::path& folder, const std::string& program) const {
    return file(folder / program, "MZ");
}

fs::path StoreHome::proton(const fs::path& folder, const std::string& build) const {
    file(folder / build / "bin/wineserver", "#!/bin/sh\n");
    return file(folder / build / "bin/wine", "#!/bin/sh\n");
}

fs::path StoreHome::script(const fs::path& path, const std::string& text) const {
    const fs::path full = file(path, text);
    fs::permissions(full, fs::perms::owner_all);
    return full;
}

void StoreHome::toolManifest(const fs::path& folder, const std::string& commandLine,
                             const std::string& requiredApp) const {
    file(folder / "toolmanifest.vdf",
         "// Generated file, do not edit\n\"manifest\"\n{\n  \"version\" \"2\"\n  \"commandline\" \"" +
             commandLine + "\"\n" +
             (requiredApp.empty() ? "" : "  \"require_tool_appid\" \"" + requiredApp + "\"\n") + "}\n");
}

fs::path StoreHome::steamRuntime(const fs::path& library, const std::string& entryPoint) const {
    file(library / "steamapps/appmanifest_1628350.acf",
         "\"AppState\"\n{\n\t\"appid\"\t\t\"1628350\"\n\t\"name\"\t\t\"Steam Linux Runtime 3.0 "
         "(sniper)\"\n\t\"installdir\"\t\t\"SteamLinuxRuntime_sniper\"\n}\n");
    const fs::path folder = library / "steamapps/common/SteamLinuxRuntime_sniper";
    toolManifest(folder, "/_v2-entry-point --verb=%verb% --");
    return script(folder / "_v2-entry-point", entryPoint);
}

fs::path StoreHome::steamGame(const fs::path& library, const std::string& installDir) const {
    file(library / "steamapps/appmanifest_32380.acf",
         "\"AppState\"\n{\n\t\"appid\"\t\t\"32380\"\n\t\"name\"\t\t\"Jedi "
         "Knight\"\n\t\"installdir\"\t\t\"" +
             installDir + "\"\n}\n");
    return game(library / "steamapps/common" / installDir, "JediKnight.exe");
}

void StoreHome::heroicInstalled(const fs::path& heroic, const std::vector<HeroicGame>& games) const {
    QJsonArray installed;
    for (const HeroicGame& game : games) {
        installed.append(QJsonObject{{"appName", QString::fromStdString(game.appName)},
                                     {"install_path", qPath(game.installPath)},
                                     {"platform", QString::fromStdString(game.platform)},
                                     {"is_dlc", false}});
    }
    writeJson(*this, heroic / "gog_store/installed.json", QJsonObject{{"installed", installed}});
}

void StoreHome::heroicConfig(const fs::path& heroic, const std::string& appName, const fs::path& prefix,
                             const fs::path& bin, const std::string& type) const {
    const QJsonObject settings{
        {"winePrefix", qPath(prefix)},
        {"wineVersion",
         QJsonObject{{"bin", qPath(bin)}, {"name", "Wine"}, {"type", QString::fromStdString(type)}}}};
    writeJson(
        *this, heroic / "GamesConfig" / (appName + ".json"),
        QJsonObject{{QString::fromStdString(appName), settings}, {"version", "v0"}, {"explicit", true}});
}

void StoreHome::lutrisDatabase(const fs::path& database, const std::vector<LutrisGame>& games,
                               bool writeAheadLog) const {
    LutrisConnection connection(*this, database, writeAheadLog);
    for (const LutrisGame& game : games)
        connection.add(game);
}

StoreHome::LutrisConnection::LutrisConnection(const StoreHome& home, const fs::path& database,
                                              bool writeAheadLog) {
    const fs::path full = home / database;
    fs::create_directories(full.parent_path());
    if (sqlite3_open(full.c_str(), &m_db) != SQLITE_OK) {
        sqlite3_close(m_db);
        throw std::runtime_error("cannot create " + full.string());
    }
    // The columns Lutris has, so that a reader picking by name is tested against the real layout.
    const char* schema =
        "CREATE TABLE IF NOT EXISTS games (id INTEGER PRIMARY KEY, name TEXT, slug TEXT, "
        "installer_slug TEXT, parent_slug TEXT, platform TEXT, runner TEXT, executable TEXT, "
        "directory TEXT, updated DATETIME, lastplayed INTEGER, installed INTEGER, installed_at INTEGER, "
        "year INTEGER, configpath TEXT, has_custom_banner INTEGER, playtime REAL)";
    const bool ok = (!writeAheadLog ||
                     sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK) &&
                    sqlite3_exec(m_db, schema, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_close(m_db);
        throw std::runtime_error("cannot fill " + full.string());
    }
}

StoreHome::LutrisConnection::~LutrisConnection() {
    sqlite3_close(m_db);
}

void StoreHome::LutrisConnection::add(const LutrisGame& game) {
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "INSERT INTO games (name, runner, directory, configpath, installed) "
                           "VALUES ('Jedi Knight', ?, ?, ?, 1)",
                           -1, &insert, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    sqlite3_bind_text(insert, 1, game.runner.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, game.directory.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, game.configPath.c_str(), -1, SQLITE_TRANSIENT);
    const int step = sqlite3_step(insert);
    sqlite3_finalize(insert);
    if (step != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}
