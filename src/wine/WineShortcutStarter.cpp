#include "wine/WineShortcutStarter.h"

#include "core/Log.h"
#include "wine/StartOutput.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// This program's environment with the additions set over it, for a program it starts.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& additions) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        if (std::none_of(additions.begin(), additions.end(),
                         [&](const auto& set) { return set.first == name; }))
            entries.emplace_back(text);
    }
    for (const auto& [name, value] : additions)
        entries.push_back((name + '=').append(value));
    return entries;
}

// Starts argv in folder as a session of its own, so that the game outlives this program and no
// terminal signal meant for it reaches the game, its output going to output where there is one. A
// thread reaps `start`, so no zombie is left whether or not the caller still waits; its exit status
// arrives through the future.
std::future<int> spawnDetached(const std::vector<std::string>& arguments, const std::string& folder,
                               const std::vector<std::string>& environment, const StartOutput& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output.get() >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output.get(), STDERR_FILENO);
    }
    // Wine and the game keep running after this program ends: they must not hold its descriptors.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t restored;
    sigemptyset(&restored);
    for (int signal : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        sigaddset(&restored, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &restored);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    // A wrapper is often named bare (gamemoderun), to be looked up in PATH as a shell would; Wine's
    // own path is always absolute.
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        throw ShortcutStartError("The game cannot be started: " + arguments[0] + " could not be run in " +
                                 folder + " (" + std::strerror(error) + ").");

    std::promise<int> status;
    std::future<int> result = status.get_future();
    std::thread([pid, status = std::move(status)]() mutable {
        int raw = 0;
        while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
        }
        status.set_value(raw);
    }).detach();
    return result;
}

} // namespace

WineShortcutStarter::WineShortcutStarter(std::chrono::milliseconds startWait) : m_startWait(startWait) {}

void WineShortcutStarter::start(const LaunchPlan& plan) {
    const StartOutput output;
    std::future<int> status =
        spawnDetached(plan.command, plan.folder, environmentWith(plan.environment), output);
    if (status.wait_for(m_startWait) != std::future_status::ready)
        return;
    const int raw = status.get();
    if (WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
        return;
    const std::string how = WIFEXITED(raw) ? "ended with exit code " + std::to_string(WEXITSTATUS(raw))
                                           : "was ended by signal " + std::to_string(WTERMSIG(raw));
    const std::string said = output.lastLines();
    qCWarning(lcLaunch).noquote() << QString::fromStdString(plan.command.front())
                                  << "failed:" << QString::fromStdString(how) + u'.'
                                  << (said.empty() ? QStringLiteral("It wrote nothing.")
                                                   : QStringLiteral("Its last output:\n") +
                                                         QString::fromStdString(said));
    const std::string lastOutput = said.empty() ? std::string() : "\n\nIts last output:\n" + said;
    // Only Wine's own start says that it could not open the shortcut; a tool or a command in front of
    // it can fail for reasons of its own, which its output names.
    if (plan.runsThrough.empty())
        throw ShortcutStartError("Wine could not open \"" + plan.opens + "\" in " + plan.folder +
                                 ": its start command " + how + "." + lastOutput +
                                 "\n\nCheck that the shortcut's program is in the game folder.");
    throw ShortcutStartError("The game could not be started: " + plan.runsThrough + " " + how + "." +
                             lastOutput);
}
