#include "StartUp.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int TimeoutMs = 30000;

// This process's environment with the given entries put in front, so they win.
std::vector<QByteArray> environmentWith(const QList<QByteArray> &env)
{
    std::vector<QByteArray> out(env.begin(), env.end());
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        const QByteArray name = entry.left(entry.indexOf('=') + 1);
        bool overridden = false;
        for (const QByteArray &given : env)
            overridden |= given.startsWith(name);
        if (!overridden)
            out.push_back(entry);
    }
    return out;
}

} // namespace

double secondsToMapped(const char *program, const QByteArray &title, const QList<QByteArray> &env)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The offscreen platform's warnings would only clutter the report.
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    QList<QByteArray> entries = env;
    entries << "STARTUP_PROBE_TITLE=" + title;
    const std::vector<QByteArray> environment = environmentWith(entries);
    std::vector<char *> envp;
    for (const QByteArray &entry : environment)
        envp.push_back(const_cast<char *>(entry.constData()));
    envp.push_back(nullptr);
    char *const argv[] = {const_cast<char *>(program), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    double seconds = -1;
    if (spawned == 0) {
        pollfd waitFor{fds[0], POLLIN, 0};
        char line[16] = {};
        if (::poll(&waitFor, 1, TimeoutMs) == 1 && ::read(fds[0], line, sizeof line - 1) > 0
            && std::strncmp(line, "mapped", 6) == 0)
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    }
    ::close(fds[0]);
    return seconds;
}
