#include "Baselines.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

bool plainRename(const char *from, const char *to)
{
    struct stat st;
    if (::lstat(from, &st) != 0)
        return false;
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0;
}

namespace {

// Fills the new file out from the open in, and gives it mode and times.
bool fill(int in, const struct stat &st, int out)
{
    for (off_t left = st.st_size; left > 0;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (n <= 0)
            return false;
        left -= n;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    return ::fchmod(out, st.st_mode & 07777) == 0 && ::futimens(out, times) == 0;
}

bool copyRegular(int fromDir, const char *from, int toDir, const char *to)
{
    const int out = ::openat(toDir, to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0)
        return false;
    const int in = ::openat(fromDir, from, O_RDONLY | O_CLOEXEC);
    struct stat st;
    const bool done = in >= 0 && ::fstat(in, &st) == 0 && fill(in, st, out);
    if (in >= 0)
        ::close(in);
    return ::close(out) == 0 && done;
}

bool copyFolder(int fromDir, int toDir)
{
    DIR *dir = ::fdopendir(::dup(fromDir));
    if (!dir)
        return false;
    bool ok = true;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (entry->d_type == DT_REG) {
            ok = copyRegular(fromDir, name, toDir, name);
        } else if (entry->d_type == DT_LNK) {
            char link[PATH_MAX];
            const ssize_t n = ::readlinkat(fromDir, name, link, sizeof link - 1);
            ok = n >= 0 && (link[n] = '\0', ::symlinkat(link, toDir, name) == 0);
        } else if (entry->d_type == DT_DIR) {
            const int from = ::openat(fromDir, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ok = from >= 0 && ::mkdirat(toDir, name, 0700) == 0;
            const int to = ok ? ::openat(toDir, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            struct stat st = {};
            ok = ok && to >= 0 && copyFolder(from, to) && ::fstat(from, &st) == 0;
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            ok = ok && ::fchmod(to, st.st_mode & 07777) == 0 && ::futimens(to, times) == 0;
            if (from >= 0)
                ::close(from);
            if (to >= 0)
                ::close(to);
        } else {
            ok = false;
        }
        if (!ok)
            break;
    }
    ::closedir(dir);
    return ok;
}

} // namespace

bool plainBackup(const char *from, const char *target)
{
    if (copyRegular(AT_FDCWD, from, AT_FDCWD, target))
        return true;
    const size_t length = std::strlen(target);
    if (errno != EEXIST || length < 4 || length + 4 > PATH_MAX)
        return false;
    char numbered[PATH_MAX];
    for (int n = 1; n <= 99; ++n) {
        std::snprintf(numbered, sizeof numbered, "%.*s~%02d.txt", int(length - 4), target, n);
        if (copyRegular(AT_FDCWD, from, AT_FDCWD, numbered))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool plainTreeCopy(const char *source, const char *target)
{
    const int from = ::open(source, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool ok = from >= 0 && ::mkdir(target, 0700) == 0;
    const int to = ok ? ::open(target, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    ok = ok && to >= 0 && copyFolder(from, to);
    if (from >= 0)
        ::close(from);
    if (to >= 0)
        ::close(to);
    return ok;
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
