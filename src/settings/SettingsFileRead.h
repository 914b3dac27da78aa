#pragma once

#include "platform/RegularFile.h"

// Settings and list files are a few kilobytes; a larger one is not read, and
// none is written larger, so every file the program writes reads back.
constexpr qint64 MaxSettingsFileBytes = 1024 * 1024;

// Whether contents of size bytes make a file the reader takes.
constexpr bool fitsSettingsFile(qint64 size)
{
    return size <= MaxSettingsFileBytes;
}

// Reads a settings or list file when it is a regular file of at most
// MaxSettingsFileBytes. One that is there but not read (a FIFO, a link to a
// device, a file far too large) is said in the log; the caller then starts
// as for an unreadable file and never writes over it.
RegularFileRead readSettingsFile(const QString &path);

// Replaces a settings or list file atomically (see writeFileAtomically).
// Contents larger than the reader takes are refused: false, and the old file
// stays as it was.
bool writeSettingsFile(const QString &path, const QByteArray &bytes);
