// Filling the mod list from a Mods folder of 10,000 and of 100,000 entries: the listing alone, the
// listing sorted as Windows lists it and the list box filled from it, as startup does, and that with
// the list laid out and painted once, as the first window shows it. Each should grow with the entries no
// worse than the listing does.
#include "core/content/WindowsNames.h"
#include "linux/LinuxFileSystem.h"
#include "ui/ChoiceList.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

std::string& benchRoot() {
    static std::string root = [] {
        std::string path = (std::filesystem::temp_directory_path() / "oxbrindle-bench-XXXXXX").string();
        if (!::mkdtemp(path.data()))
            std::abort();
        return path;
    }();
    return root;
}

// A game folder whose Mods folder holds count entries, half folders and half archives.
const std::string& gameFolder(int count) {
    static std::map<int, std::string> made;
    auto [at, isNew] = made.try_emplace(count, benchRoot() + "/" + std::to_string(count) + "/");
    if (isNew) {
        std::filesystem::create_directories(at->second + "Mods");
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0)
                std::filesystem::create_directory(at->second + "Mods/Mod " + std::to_string(i));
            else
                std::ofstream(at->second + "Mods/mod-" + std::to_string(i) + ".zip") << "x";
        }
    }
    return at->second;
}

void fill(LinuxFileSystem& files, ChoiceList& list, int count) {
    list.clearItems();
    std::vector<std::string> names =
        files.listEntries(gameFolder(count) + "Mods/", EntryKinds::FilesAndFolders);
    std::erase_if(names, [](const std::string& name) { return name == "." || name == ".."; });
    WindowsNames::sortAsListed(names);
    list.addItems(std::move(names));
}

void ListEntries(benchmark::State& state) {
    LinuxFileSystem files;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(files.listEntries(gameFolder(count) + "mods/", EntryKinds::FilesAndFolders));
}
BENCHMARK(ListEntries)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void FillModList(benchmark::State& state) {
    LinuxFileSystem files;
    ChoiceList list(ChoiceList::Marker::Radio, nullptr);
    for (auto _ : state) {
        fill(files, list, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(FillModList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void FillLayOutAndPaintModList(benchmark::State& state) {
    LinuxFileSystem files;
    ChoiceList list(ChoiceList::Marker::Radio, nullptr);
    list.resize(457, 185);
    for (auto _ : state) {
        fill(files, list, static_cast<int>(state.range(0)));
        list.doItemsLayout();
        benchmark::DoNotOptimize(list.grab());
    }
}
BENCHMARK(FillLayOutAndPaintModList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Scrolling a page down the full list and painting it, as the wheel or Page Down does.
void ScrollModList(benchmark::State& state) {
    LinuxFileSystem files;
    ChoiceList list(ChoiceList::Marker::Radio, nullptr);
    list.resize(457, 185);
    fill(files, list, static_cast<int>(state.range(0)));
    list.doItemsLayout();
    QScrollBar& bar = *list.verticalScrollBar();
    for (auto _ : state) {
        bar.setValue(bar.value() + bar.pageStep() > bar.maximum() ? 0 : bar.value() + bar.pageStep());
        benchmark::DoNotOptimize(list.grab());
    }
}
BENCHMARK(ScrollModList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(benchRoot());
    return 0;
}
