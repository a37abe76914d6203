#include "installs/InstallDiscovery.h"
#include "linux/LinuxFileSystem.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A fresh home folder, removed with everything in it at the end.
class BenchHome {
public:
    BenchHome() {
        std::string pattern = (fs::temp_directory_path() / "oxbrindle-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_home = pattern;
    }
    ~BenchHome() {
        std::error_code ignored;
        fs::remove_all(m_home, ignored);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    const fs::path& home() const { return m_home; }
    HomeFolders folders() const { return HomeFolders::of(m_home, nullptr, nullptr); }

private:
    fs::path m_home;
};

std::string appManifest(const std::string& app, const std::string& installDir) {
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + app + "\"\n\t\"installdir\"\t\t\"" + installDir + "\"\n}\n";
}

// Times discovery in home, failing the run when it finds other than the expected installs.
void timeDiscovery(benchmark::State& state, const BenchHome& home, std::size_t expected) {
    LinuxFileSystem files;
    const InstallDiscovery discovery(home.folders(), files);
    for (auto _ : state) {
        const auto installs = discovery.discover();
        if (installs.size() != expected)
            state.SkipWithError("discovery found other installs than the fixture holds");
        benchmark::DoNotOptimize(installs);
    }
}

// A home with one Steam client and ten libraries, each holding fifty other games and a Proton, the
// game in the last one and its prefix in the first: discovery reads every listing and library.
class TenLibraries {
public:
    static constexpr int Libraries = 10;
    static constexpr int OtherGames = 50;

    TenLibraries() {
        const fs::path& base = m_dir.home();
        const fs::path root = base / ".local/share/Steam";
        std::string listing = "\"libraryfolders\"\n{\n";
        for (int i = 0; i < Libraries; ++i) {
            const fs::path library = i == 0 ? root : base / ("Disk " + std::to_string(i)) / "SteamLibrary";
            listing += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + library.string() +
                       "\"\n\t\t\"apps\"\n\t\t{\n";
            for (int game = 0; game < OtherGames; ++game) {
                const std::string app = std::to_string(100000 + i * 1000 + game);
                listing += "\t\t\t\"" + app + "\"\t\t\"123456789\"\n";
                write(library / "steamapps" / ("appmanifest_" + app + ".acf"),
                      appManifest(app, "Game " + app));
                fs::create_directories(library / "steamapps/common" / ("Game " + app));
            }
            listing += "\t\t}\n\t}\n";
            write(library / "steamapps/common" / ("Proton " + std::to_string(i) + ".0") / "files/bin/wine",
                  "");
        }
        write(root / "steamapps/libraryfolders.vdf", listing + "}\n");
        const fs::path last = base / ("Disk " + std::to_string(Libraries - 1)) / "SteamLibrary";
        write(last / "steamapps/appmanifest_32380.acf", appManifest("32380", "Star Wars Jedi Knight"));
        write(last / "steamapps/common/Star Wars Jedi Knight/JediKnight.exe", "MZ");
        fs::create_directories(root / "steamapps/compatdata/32380/pfx");
        write(root / "config/config.vdf",
              "\"InstallConfigStore\" { \"Software\" { \"Valve\" { \"Steam\" { "
              "\"CompatToolMapping\" { \"32380\" { \"name\" \"proton_5\" } } } } } }");
    }
    const BenchHome& home() const { return m_dir; }

private:
    BenchHome m_dir;
};

void BM_DiscoverTenSteamLibraries(benchmark::State& state) {
    static TenLibraries fixture;
    timeDiscovery(state, fixture.home(), 1);
}
BENCHMARK(BM_DiscoverTenSteamLibraries)->Unit(benchmark::kMillisecond);

// Google Benchmark runs a benchmark several times to size it: each fixture is built once per
// argument and kept to the end.
template <class Fixture> const Fixture& builtFor(std::int64_t argument) {
    static std::map<std::int64_t, std::unique_ptr<Fixture>> built;
    std::unique_ptr<Fixture>& fixture = built[argument];
    if (!fixture)
        fixture = std::make_unique<Fixture>(argument);
    return *fixture;
}

// A libraryfolders.vdf naming that many library folders that all exist, the game in the client's
// own folder: every library added used to be compared with all those before it.
class ManyLibraries : public BenchHome {
public:
    explicit ManyLibraries(std::int64_t libraries) {
        const fs::path root = home() / ".local/share/Steam";
        std::string listing = "\"libraryfolders\"\n{\n";
        for (std::int64_t i = 0; i < libraries; ++i) {
            const fs::path library = home() / "libraries" / std::to_string(i);
            fs::create_directories(library / "steamapps");
            listing +=
                "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + library.string() + "\"\n\t}\n";
        }
        write(root / "steamapps/libraryfolders.vdf", listing + "}\n");
        write(root / "steamapps/appmanifest_32380.acf", appManifest("32380", "Star Wars Jedi Knight"));
        write(root / "steamapps/common/Star Wars Jedi Knight/JediKnight.exe", "MZ");
    }
};

void BM_DiscoverThousandsOfSteamLibraries(benchmark::State& state) {
    timeDiscovery(state, builtFor<ManyLibraries>(state.range(0)), 1);
}
BENCHMARK(BM_DiscoverThousandsOfSteamLibraries)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Native and Flatpak Heroic each listing one game folder that many times in two spellings.
class DuplicatedEntries : public BenchHome {
public:
    explicit DuplicatedEntries(std::int64_t entries) {
        write(home() / "Games/JK/JK.EXE", "MZ");
        std::string installed = "{\"installed\": [";
        for (std::int64_t i = 0; i < entries; ++i) {
            const char* spelling = i % 2 == 0 ? "Games/JK" : "Games/./JK/";
            installed += std::string(i ? "," : "") + "{\"appName\": \"" + std::to_string(i) +
                         "\", \"install_path\": \"" + (home() / spelling).string() + "\"}";
        }
        installed += "]}";
        write(home() / ".config/heroic/gog_store/installed.json", installed);
        write(home() / ".var/app/com.heroicgameslauncher.hgl/config/heroic/gog_store/installed.json",
              installed);
    }
};

void BM_DiscoverDuplicatedEntries(benchmark::State& state) {
    timeDiscovery(state, builtFor<DuplicatedEntries>(state.range(0)), 1);
}
BENCHMARK(BM_DiscoverDuplicatedEntries)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// A Lutris game whose settings file of that many bytes is flow brackets nested half as deep.
class NestedLutrisSettings : public BenchHome {
public:
    explicit NestedLutrisSettings(std::int64_t bytes) {
        const fs::path data = home() / ".local/share/lutris";
        write(home() / "Games/jk/drive_c/JK/JK.EXE", "MZ");
        fs::create_directories(data);
        sqlite3* db = nullptr;
        const std::string insert = "INSERT INTO games (runner, directory, configpath) VALUES ('wine', '" +
                                   (home() / "Games/jk/drive_c/JK").string() + "', 'jk-1')";
        const bool ok = sqlite3_open((data / "pga.db").c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, "CREATE TABLE games (runner TEXT, directory TEXT, configpath TEXT)",
                                     nullptr, nullptr, nullptr) == SQLITE_OK &&
                        sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!ok)
            throw std::runtime_error("cannot write pga.db");
        const auto half = static_cast<std::size_t>(bytes / 2 - 8);
        write(data / "games/jk-1.yml", "game: " + std::string(half, '[') + std::string(half, ']') + "\n");
    }
};

// The game is found without its settings, whatever their size.
void BM_DiscoverWithDeeplyNestedLutrisSettings(benchmark::State& state) {
    timeDiscovery(state, builtFor<NestedLutrisSettings>(state.range(0)), 1);
}
BENCHMARK(BM_DiscoverWithDeeplyNestedLutrisSettings)
    ->Arg(200 * 1024)
    ->Arg(4 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond);

// A Lutris library of that many Wine games whose folders are gone, the game's row last: each
// missing folder used to be searched for in every letter case, a listing of each folder above it.
class LargeLutrisLibrary : public BenchHome {
public:
    explicit LargeLutrisLibrary(std::int64_t rows) {
        const fs::path data = home() / ".local/share/lutris";
        const fs::path game = home() / "Games/jk/drive_c/JK";
        write(game / "JK.EXE", "MZ");
        fs::create_directories(data);
        sqlite3* db = nullptr;
        sqlite3_stmt* insert = nullptr;
        bool ok =
            sqlite3_open((data / "pga.db").c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db,
                         "CREATE TABLE games (id INTEGER PRIMARY KEY, name TEXT, slug TEXT, runner TEXT, "
                         "directory TEXT, configpath TEXT); BEGIN",
                         nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "INSERT INTO games (runner, directory, configpath) VALUES ('wine', ?, ?)",
                               -1, &insert, nullptr) == SQLITE_OK;
        // Short paths keep a million rows below the size the database is read up to.
        for (std::int64_t row = 0; ok && row <= rows; ++row) {
            const std::string directory =
                row < rows ? (home() / "G" / std::to_string(row)).string() : game.string();
            std::string config = "g";
            config += std::to_string(row);
            ok = sqlite3_bind_text(insert, 1, directory.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                 sqlite3_bind_text(insert, 2, config.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                 sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
        sqlite3_finalize(insert);
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!ok)
            throw std::runtime_error("cannot write pga.db");
    }
};

void BM_DiscoverInLargeLutrisLibrary(benchmark::State& state) {
    timeDiscovery(state, builtFor<LargeLutrisLibrary>(state.range(0)), 1);
}
BENCHMARK(BM_DiscoverInLargeLutrisLibrary)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
