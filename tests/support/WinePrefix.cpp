#include "support/WinePrefix.h"

#include "core/shortcut/WinePath.h"
#include "lnk/LnkShortcutFiles.h"
#include "support/RunningProgram.h"
#include "support/XWindows.h"

#include <QProcess>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

void runWine(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw std::runtime_error((program + " did not finish").toStdString());
    }
}

} // namespace

WinePrefix::WinePrefix() : m_path(m_home.path() / "prefix") {
    ::setenv("WINEPREFIX", m_path.c_str(), 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    ::setenv("WINEDEBUG", "-all", 1);
    runWine("wineboot", {"-i"}, 120000);
    runWine("wineserver", {"-w"}, 120000);
}

WinePrefix::~WinePrefix() {
    stopWine();
}

void WinePrefix::stopWine() const {
    runWine("wineserver", {"-k"}, 30000);
    runWine("wineserver", {"-w"}, 30000);
}

WinePrefix& WinePrefix::shared() {
    static WinePrefix prefix;
    return prefix;
}

StandinGameFolder::StandinGameFolder(const std::string& relative, const std::string& standin)
    : m_folder(m_root.folder(relative)) {
    std::filesystem::copy_file(standin, m_folder / "jk.exe");
}

StandinGameFolder::StandinGameFolder(const std::filesystem::path& folder, const std::string& program,
                                     const std::string& standin)
    : m_folder(folder), m_program(program) {
    std::filesystem::copy_file(standin, m_folder / program,
                               std::filesystem::copy_options::overwrite_existing);
}

void StandinGameFolder::writeShortcut(const std::string& arguments) const {
    LnkShortcutFiles().write(folder() + "jk.lnk", {WinePath::fromUnix(folder() + m_program), arguments});
}

std::vector<StandinEvent> StandinGameFolder::log() const {
    std::vector<StandinEvent> events;
    std::ifstream in(m_folder / "standin.log");
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t blank = line.find(' ');
        const std::size_t colon = line.find(": ", blank);
        // A line still being written has no colon yet; the next reading has it whole.
        if (blank == std::string::npos || colon == std::string::npos)
            continue;
        events.push_back(
            {line.substr(0, blank), line.substr(blank + 1, colon - blank - 1), line.substr(colon + 2)});
    }
    return events;
}

std::vector<StandinEvent> StandinGameFolder::events(const std::string& event,
                                                    const std::string& process) const {
    std::vector<StandinEvent> found;
    for (StandinEvent& entry : log())
        if (entry.event == event && (process.empty() || entry.process == process))
            found.push_back(std::move(entry));
    return found;
}

bool StandinGameFolder::waitForEvents(const std::string& event, std::size_t count,
                                      std::chrono::milliseconds timeout) const {
    return XWindows::waitUntil([&] { return events(event).size() >= count; },
                               static_cast<int>(timeout.count()));
}
