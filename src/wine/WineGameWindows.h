#pragma once

#include "core/running/GameWindows.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QProcess;

// The windows of Windows programs running in Wine, as they see each other. Only Win32 calls made
// inside Wine reach them (renaming a Wine window from the X11 side changes a copy of the title that
// no Windows program reads), so a small helper program (tools/WindowsHelper.cpp) runs in the same
// Wine and prefix, started the way the launch plan runs one more program there so that it joins the
// game's wineserver, and answers requests over its standard input and output.
//
// The helper starts on first use and stays; while Wine is still starting it, a lookup finds nothing
// at once, and the caller asks again on its next tick. A helper that has ended is started afresh,
// unless it never got ready several times running: then this Wine cannot run it, and asking stops.
class WineGameWindows final : public GameWindows {
public:
    static std::filesystem::path programFolder();
    // The helper next to this program's binary (the build tree), or else in the libexec folder it is
    // installed to. binFolder is where the binary is, by default this process's.
    static std::string defaultHelper(const std::filesystem::path& binFolder = programFolder());
    // The helper to run under a Wine: the 32-bit build beside helper where Wine runs 32-bit programs
    // (as any Wine that runs the game does, also in a 32-bit-only prefix), else helper itself.
    static std::string helperFor(const std::string& helper, bool wineRuns32Bit);

    // answerWait bounds how long one call waits for the helper; a late answer is dropped.
    explicit WineGameWindows(std::string helper = defaultHelper(),
                             std::chrono::milliseconds answerWait = std::chrono::milliseconds(200));
    ~WineGameWindows() override;
    WineGameWindows(const WineGameWindows&) = delete;
    WineGameWindows& operator=(const WineGameWindows&) = delete;

    // Titles are compared as Windows programs compare them: the whole title, ignoring letter case.
    std::optional<GameWindow> findByTitle(const std::string& title) override;
    void retitle(GameWindow window, const std::string& title) override;
    void useLaunch(const LaunchPlan& plan) override;

private:
    bool helperReady();
    void stopHelper();
    void warnOnce(const std::string& why);
    std::optional<std::string> ask(const std::string& request, const std::string& argument);

    std::string m_helper;
    LaunchPlan m_launch;
    std::chrono::milliseconds m_answerWait;
    std::unique_ptr<QProcess> m_process;
    bool m_ready = false;
    bool m_warned = false;
    int m_failedStarts = 0;
    unsigned long m_nextId = 1;
};
