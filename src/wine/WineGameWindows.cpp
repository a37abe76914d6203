#include "wine/WineGameWindows.h"

#include "core/Log.h"

#include <QProcess>
#include <charconv>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

// The protocol is one request a line, so a line break inside a title cannot be passed on.
bool fitsOnOneLine(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
}

} // namespace

WineGameWindows::WineGameWindows(std::string helper, std::chrono::milliseconds answerWait)
    : m_helper(std::move(helper)), m_answerWait(answerWait) {
    // Where the helpers were looked for tells an installation that lost them from one that never had
    // them.
    const std::filesystem::path helper32 =
        std::filesystem::path(m_helper).parent_path() / OXB_WINDOWS_HELPER32_NAME;
    for (const std::filesystem::path& path : {std::filesystem::path(m_helper), helper32}) {
        std::error_code error;
        qCInfo(lcPlatform, "Window helper: %s (%s)", path.c_str(),
               std::filesystem::exists(path, error) ? "found" : "missing");
    }
}

WineGameWindows::~WineGameWindows() {
    stopHelper();
}

std::filesystem::path WineGameWindows::programFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

std::string WineGameWindows::defaultHelper(const std::filesystem::path& binFolder) {
    std::error_code error;
    const std::filesystem::path beside = binFolder / OXB_WINDOWS_HELPER_NAME;
    if (std::filesystem::exists(beside, error))
        return beside.string();
    return (binFolder / OXB_INSTALLED_HELPER_FOLDER / OXB_WINDOWS_HELPER_NAME).lexically_normal().string();
}

std::string WineGameWindows::helperFor(const std::string& helper, bool wineRuns32Bit) {
    std::error_code error;
    const std::filesystem::path helper32 =
        std::filesystem::path(helper).parent_path() / OXB_WINDOWS_HELPER32_NAME;
    return wineRuns32Bit && std::filesystem::exists(helper32, error) ? helper32.string() : helper;
}

std::optional<GameWindow> WineGameWindows::findByTitle(const std::string& title) {
    if (!fitsOnOneLine(title) || !helperReady())
        return std::nullopt;
    const auto answer = ask("find", title);
    // The window's Win32 handle, read as the signed 32-bit number Windows programs of the game's kind
    // keep it in. One that reads as zero or less is no window to them.
    std::int32_t handle = 0;
    if (!answer ||
        std::from_chars(answer->data(), answer->data() + answer->size(), handle).ec != std::errc() ||
        handle <= 0)
        return std::nullopt;
    return GameWindow{handle};
}

void WineGameWindows::retitle(GameWindow window, const std::string& title) {
    if (fitsOnOneLine(title) && helperReady())
        ask("title", std::to_string(window.id) + ' ' + title);
}

void WineGameWindows::useLaunch(const LaunchPlan& plan) {
    if (plan.programRunner == m_launch.programRunner && plan.environment == m_launch.environment &&
        plan.runs32BitPrograms == m_launch.runs32BitPrograms)
        return;
    // The helper sees only the windows of its own wineserver.
    stopHelper();
    m_launch = plan;
    m_failedStarts = 0;
    m_warned = false;
}

bool WineGameWindows::helperReady() {
    constexpr int GiveUpAfter = 3;
    if (m_process && m_process->state() == QProcess::NotRunning) {
        // Ending before it was ready means this Wine could not run it; ending later, that Wine
        // itself ended (the game quit), and a new helper starts with the next game.
        if (!m_ready && ++m_failedStarts == GiveUpAfter)
            warnOnce("the helper " + m_helper + " keeps ending before it is ready under this Wine");
        stopHelper();
    }
    if (m_failedStarts >= GiveUpAfter)
        return false;
    if (!m_process) {
        std::error_code error;
        if (m_launch.programRunner.empty() || !std::filesystem::exists(m_helper, error)) {
            warnOnce(m_launch.programRunner.empty() ? "no game was started"
                                                    : "the helper " + m_helper + " is missing");
            return false;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : m_launch.environment)
            environment.insert(QString::fromStdString(name), QString::fromStdString(value));
        QStringList arguments;
        for (auto word = m_launch.programRunner.begin() + 1; word != m_launch.programRunner.end(); ++word)
            arguments.append(QString::fromStdString(*word));
        arguments.append(QString::fromStdString(helperFor(m_helper, m_launch.runs32BitPrograms)));
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(environment);
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(QString::fromStdString(m_launch.programRunner.front()), arguments);
        return false;
    }
    // Reads whatever arrived without waiting for more.
    m_process->waitForReadyRead(0);
    while (!m_ready && m_process->canReadLine())
        m_ready = m_process->readLine().trimmed() == "ready";
    if (m_ready)
        m_failedStarts = 0;
    return m_ready;
}

void WineGameWindows::warnOnce(const std::string& why) {
    if (!m_warned)
        qCWarning(lcPlatform, "Cannot look for the game window: %s", why.c_str());
    m_warned = true;
}

void WineGameWindows::stopHelper() {
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // The helper ends at the end of its input; Wine may still be starting it, so be brief.
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(200))
            m_process->kill();
        m_process->waitForFinished(1000);
    }
    m_process.reset();
    m_ready = false;
}

std::optional<std::string> WineGameWindows::ask(const std::string& request, const std::string& argument) {
    const std::string id = std::to_string(m_nextId++);
    m_process->write((request + ' ' + id + ' ' + argument + '\n').c_str());
    const auto deadline = Clock::now() + m_answerWait;
    while (true) {
        while (m_process->canReadLine()) {
            const QByteArray line = m_process->readLine().trimmed();
            const qsizetype blank = line.indexOf(' ');
            // Answers to requests that were given up on are skipped.
            if (blank > 0 && line.left(blank).toStdString() == id)
                return line.mid(blank + 1).toStdString();
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !m_process->waitForReadyRead(static_cast<int>(left.count())))
            return std::nullopt;
    }
}
