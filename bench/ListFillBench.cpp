// Filling the mod list from a Mods folder of 10,000 entries: the listing alone, and the listing with
// the list box filled from it, as startup does.
#include "linux/LinuxFileSystem.h"
#include "ui/ChoiceList.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

const std::string& modsFolder() {
    static const std::string folder = [] {
        std::string path = (std::filesystem::temp_directory_path() / "oxbrindle-bench-XXXXXX").string();
        if (!::mkdtemp(path.data()))
            std::abort();
        std::filesystem::create_directories(path + "/Mods");
        for (int i = 0; i < 10000; ++i) {
            if (i % 2 == 0)
                std::filesystem::create_directory(path + "/Mods/Mod " + std::to_string(i));
            else
                std::ofstream(path + "/Mods/mod-" + std::to_string(i) + ".zip") << "x";
        }
        return path + "/";
    }();
    return folder;
}

void ListEntries10k(benchmark::State& state) {
    LinuxFileSystem files;
    for (auto _ : state)
        benchmark::DoNotOptimize(files.listEntries(modsFolder() + "mods/", EntryKinds::FilesAndFolders));
}
BENCHMARK(ListEntries10k)->Unit(benchmark::kMillisecond);

void FillModList10k(benchmark::State& state) {
    LinuxFileSystem files;
    ChoiceList list(ChoiceList::Marker::Radio, nullptr);
    for (auto _ : state) {
        list.clearItems();
        std::vector<std::string> names =
            files.listEntries(modsFolder() + "Mods/", EntryKinds::FilesAndFolders);
        std::erase_if(names, [](const std::string& name) { return name == "." || name == ".."; });
        list.addItems(std::move(names));
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(FillModList10k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(std::filesystem::path(modsFolder()).parent_path());
    return 0;
}
