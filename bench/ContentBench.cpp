#include "core/content/CogConflicts.h"
#include "core/content/CogInstaller.h"
#include "linux/LinuxFileSystem.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A game folder that lives as long as the benchmark program: building it costs far more than
// anything measured here.
class TempGameFolder {
public:
    TempGameFolder() {
        std::string pattern = (fs::temp_directory_path() / "oxbrindle-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
    }
    ~TempGameFolder() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    std::string path() const { return m_root.string() + "/"; }
    fs::path operator/(const std::string& relative) const { return m_root / relative; }

    void write(const std::string& relative, std::size_t size) const {
        const fs::path full = m_root / relative;
        fs::create_directories(full.parent_path());
        std::string content(size, 'c');
        // Varied bytes so no file system can share or compress blocks behind our back.
        for (std::size_t i = 0; i < content.size(); i += 61)
            content[i] = static_cast<char>('a' + (i / 61 + relative.size()) % 26);
        std::ofstream(full, std::ios::binary) << content;
    }

private:
    fs::path m_root;
};

std::string packName(int pack) {
    return "Pack " + std::to_string(pack);
}

// 200 ticked packs of 500 files that share no name, so one tick reads every pack: the worst case.
struct ConflictFixture {
    static constexpr int Packs = 200;
    static constexpr int FilesPerPack = 500;
    TempGameFolder game;
    std::vector<CogConflicts::Pack> packs;

    ConflictFixture() {
        for (int pack = 0; pack < Packs; ++pack) {
            for (int file = 0; file < FilesPerPack; ++file)
                game.write("Cogs/" + packName(pack) + "/p" + std::to_string(pack) + "_force_" +
                               std::to_string(file) + ".cog",
                           64);
            packs.push_back({packName(pack), true});
        }
    }
};

void BM_ConflictCheckTick(benchmark::State& state) {
    static ConflictFixture fixture;
    LinuxFileSystem files;
    const GameFolder folder(fixture.game.path());
    for (auto _ : state) {
        auto clash = CogConflicts::firstClash(files, folder, fixture.packs, ConflictFixture::Packs - 1);
        if (clash)
            state.SkipWithError("the fixture's packs must not clash");
        benchmark::DoNotOptimize(clash);
    }
}
BENCHMARK(BM_ConflictCheckTick)->Unit(benchmark::kMillisecond);

// 20 packs of 200 files: mostly small cogs, three files of 1 MB in each pack.
struct InstallFixture {
    static constexpr int Packs = 20;
    static constexpr int FilesPerPack = 200;
    TempGameFolder game;
    std::vector<std::string> packs;
    std::string cpCommand;

    InstallFixture() {
        fs::create_directories(game / "Resource/Cog");
        cpCommand = "cp --";
        for (int pack = 0; pack < Packs; ++pack) {
            const std::string folder = "Cogs/" + packName(pack) + "/";
            for (int file = 0; file < FilesPerPack; ++file) {
                const bool large = file % 70 == 0;
                game.write(folder + "p" + std::to_string(pack) + "_" + std::to_string(file) +
                               (large ? ".mat" : ".cog"),
                           large ? 1 << 20 : 500 + (file * 37) % 4000);
            }
            packs.push_back(packName(pack));
            cpCommand += " '" + (game / folder).string() + "'*";
        }
        cpCommand += " '" + (game / "Resource/Cog").string() + "/'";
    }

    // Each run starts from an empty Resource/Cog, so both contenders create every file.
    void clearDestination() const {
        fs::remove_all(game / "Resource/Cog");
        fs::create_directories(game / "Resource/Cog");
        std::system("sync");
    }
};

InstallFixture& installFixture() {
    static InstallFixture fixture;
    return fixture;
}

// Into an empty Resource/Cog, and as the usual launch goes: over what the last launch installed from
// the same packs, with a few cogs the player put there by hand. There every installed file is compared
// with its pack's before it goes, and the hand-made ones are moved aside.
void BM_InstallSelectedCogs(benchmark::State& state, bool overTheLastLaunch) {
    InstallFixture& fixture = installFixture();
    LinuxFileSystem files;
    const GameFolder folder(fixture.game.path());
    for (auto _ : state) {
        state.PauseTiming();
        fixture.clearDestination();
        if (overTheLastLaunch) {
            if (std::system(fixture.cpCommand.c_str()) != 0)
                state.SkipWithError("cp failed");
            for (int file = 0; file < 5; ++file)
                fixture.game.write("Resource/Cog/mine" + std::to_string(file) + ".cog", 900);
            fs::remove_all(fixture.game / "Resource/Cog backup");
            std::system("sync");
        }
        state.ResumeTiming();
        CogInstaller::installPacks(files, folder, fixture.packs, "Cog backup");
    }
}
BENCHMARK_CAPTURE(BM_InstallSelectedCogs, intoEmpty, false)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_InstallSelectedCogs, overTheLastLaunch, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_CpSameFiles(benchmark::State& state) {
    InstallFixture& fixture = installFixture();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.clearDestination();
        state.ResumeTiming();
        if (std::system(fixture.cpCommand.c_str()) != 0)
            state.SkipWithError("cp failed");
    }
}
BENCHMARK(BM_CpSameFiles)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
