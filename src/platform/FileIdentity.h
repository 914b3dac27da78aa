#pragma once

#include <QtGlobal>

#include <deque>

// What tells a file on disk from any other, and from itself after a change:
// a program that saves over it, in place or through a new file renamed over
// its name, changes its inode, size or modification time. A folder changes
// its size and time with every entry made in it, so it is known by device
// and inode alone (those two are left zero).
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;

    bool operator<(const FileIdentity &o) const;
};

// The files, links and folders one copy made, by identity, so a copy that
// stops can take back exactly those, as they were made, wherever it finds
// them; no path is kept, so the record grows with the number of entries only.
class MadeEntries
{
public:
    void add(const FileIdentity &made);
    bool holds(const FileIdentity &found) const;

private:
    // In blocks, so a growing record never holds its old and new copy at once.
    mutable std::deque<FileIdentity> m_made;
    mutable bool m_sorted = true;
};
