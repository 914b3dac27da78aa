#pragma once

#include <QString>

// An advisory lock (flock) held on a lock file for the object's lifetime, so
// that processes sharing a file take turns at its read-modify-write. The
// lock file is created when missing and left in place (removing it would
// let a waiting process lock a file nobody else sees).
class FileLock
{
public:
    // Waits until the lock is ours; locked() is false when the lock file
    // cannot be opened.
    explicit FileLock(const QString &lockPath);
    ~FileLock();

    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
