#pragma once

#include <QtGlobal>

class QIODevice;

// Whether a compound file's directory is one libgsf may be given: a tree of
// at most maxEntries entries whose storages nest no deeper than maxDepth
// (a step to an entry's first child is one level; its left and right siblings
// stand at its own level). A hostile file whose storages nest tens of
// thousands of levels deep, one whose entries are shared or form a ring, one
// whose directory is larger than any real one, one whose directory cannot
// be followed, and one whose allocation table is larger than the file needs,
// larger than 2 MB (libgsf reads all of it) or listed through a ring are
// refused before libgsf sees them. Reads the header, the sectors that list
// the allocation table, the table's sectors on the directory's chain (each
// once) and the directory itself; no recursion.
bool compoundDirectoryIsShallow(QIODevice &file, int maxDepth = 256, qint64 maxEntries = 16384);

// Whether the file is a compound file refused for its size alone: its
// allocation table is no larger than the file needs, but larger than the
// 2 MB libgsf may be given, as in a real document of more than 256 MB
// (512-byte sectors) or 2 GB (4096-byte sectors). Reads the header alone.
bool compoundFileTooLarge(QIODevice &file);
