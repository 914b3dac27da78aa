#pragma once

#include <QtGlobal>

class QIODevice;

// Whether a compound file's directory is one libgsf may be given: a tree of
// at most maxEntries entries whose storages nest no deeper than maxDepth
// (a step to an entry's first child is one level; its left and right siblings
// stand at its own level). A hostile file whose storages nest tens of
// thousands of levels deep, one whose entries are shared or form a ring, one
// whose directory is larger than any real one, and one whose directory cannot
// be followed are refused before libgsf sees them. Reads the header, the
// sectors of the allocation table on the directory's chain (each once) and
// the directory itself; no recursion.
bool compoundDirectoryIsShallow(QIODevice &file, int maxDepth = 256, qint64 maxEntries = 16384);
