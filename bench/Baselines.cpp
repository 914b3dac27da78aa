#include "Baselines.h"

#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char **environ;

bool plainRename(const char *from, const char *to)
{
    struct stat st;
    if (::lstat(from, &st) != 0)
        return false;
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0;
}

bool copyCommand(const char *source, const char *target)
{
    char *const argv[] = {const_cast<char *>("cp"), const_cast<char *>("-r"),
                          const_cast<char *>(source), const_cast<char *>(target), nullptr};
    pid_t pid;
    if (::posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
