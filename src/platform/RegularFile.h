#pragma once

#include <QByteArray>
#include <QString>

// A whole file read in one bounded pass, for files that may be anything the
// user (or an attacker) put there: the settings and list files, shortcuts.
struct RegularFileRead
{
    enum Status {
        Read,       // bytes hold the whole file
        Missing,    // no such file (or a link to none)
        NotRegular, // a folder, a FIFO, a device, a socket
        TooLarge,   // larger than the caller's limit
        Failed,     // it could not be opened or read
    };
    Status status = Missing;
    QByteArray bytes;

    // Why the file was not read, for the log; empty when it was.
    QString problem(qint64 maxBytes) const;
};

// Reads the file when it is a regular file of at most maxBytes bytes. It is
// opened without blocking, so a FIFO, a device or a kernel file with nothing
// to give (/proc/kmsg) never holds the caller, and a link is followed only
// to what it leads to, which must be a regular file too.
RegularFileRead readRegularFile(const QString &path, qint64 maxBytes);
