#include "installs/InstallDiscovery.h"
#include "linux/LinuxFileSystem.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A home with one Steam client and ten libraries, each holding fifty other games and a Proton, the
// game in the last one and its prefix in the first: discovery reads every listing and library.
class TenLibraries {
public:
    static constexpr int Libraries = 10;
    static constexpr int OtherGames = 50;

    TenLibraries() {
        std::string pattern = (fs::temp_directory_path() / "oxbrindle-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_home = pattern;
        const fs::path root = m_home / ".local/share/Steam";
        std::string listing = "\"libraryfolders\"\n{\n";
        for (int i = 0; i < Libraries; ++i) {
            const fs::path library = i == 0 ? root : m_home / ("Disk " + std::to_string(i)) / "SteamLibrary";
            listing += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + library.string() +
                       "\"\n\t\t\"apps\"\n\t\t{\n";
            for (int game = 0; game < OtherGames; ++game) {
                const std::string app = std::to_string(100000 + i * 1000 + game);
                listing += "\t\t\t\"" + app + "\"\t\t\"123456789\"\n";
                write(library / "steamapps" / ("appmanifest_" + app + ".acf"),
                      "\"AppState\"\n{\n\t\"appid\"\t\t\"" + app + "\"\n\t\"installdir\"\t\t\"Game " + app +
                          "\"\n}\n");
                fs::create_directories(library / "steamapps/common" / ("Game " + app));
            }
            listing += "\t\t}\n\t}\n";
            write(library / "steamapps/common" / ("Proton " + std::to_string(i) + ".0") / "files/bin/wine",
                  "");
        }
        write(root / "steamapps/libraryfolders.vdf", listing + "}\n");
        const fs::path last = m_home / ("Disk " + std::to_string(Libraries - 1)) / "SteamLibrary";
        write(
            last / "steamapps/appmanifest_32380.acf",
            "\"AppState\"\n{\n\t\"appid\"\t\t\"32380\"\n\t\"installdir\"\t\t\"Star Wars Jedi Knight\"\n}\n");
        write(last / "steamapps/common/Star Wars Jedi Knight/JediKnight.exe", "MZ");
        fs::create_directories(root / "steamapps/compatdata/32380/pfx");
        write(root / "config/config.vdf",
              "\"InstallConfigStore\" { \"Software\" { \"Valve\" { \"Steam\" { "
              "\"CompatToolMapping\" { \"32380\" { \"name\" \"proton_5\" } } } } } }");
    }
    ~TenLibraries() {
        std::error_code ignored;
        fs::remove_all(m_home, ignored);
    }
    TenLibraries(const TenLibraries&) = delete;
    TenLibraries& operator=(const TenLibraries&) = delete;

    const fs::path& home() const { return m_home; }

private:
    fs::path m_home;
};

void BM_DiscoverTenSteamLibraries(benchmark::State& state) {
    static TenLibraries fixture;
    LinuxFileSystem files;
    const InstallDiscovery discovery(HomeFolders::of(fixture.home(), nullptr, nullptr), files);
    for (auto _ : state) {
        const auto installs = discovery.discover();
        if (installs.size() != 1)
            state.SkipWithError("the fixture holds one install of the game");
        benchmark::DoNotOptimize(installs);
    }
}
BENCHMARK(BM_DiscoverTenSteamLibraries)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
