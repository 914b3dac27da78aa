#pragma once

class QIODevice;

// Whether a compound file's directory is a tree no deeper than maxDepth, where
// each step to an entry's left or right sibling or to its first child counts
// as one level. libgsf walks that tree by recursion, one call per level, so a
// hostile file whose tree runs tens of thousands of levels deep (a few
// megabytes) would overflow the stack there; such a file, one whose entries
// are shared or form a ring, and one whose directory cannot be followed are
// refused before libgsf sees them. Reads the header, the sectors of the
// allocation table on the directory's chain and the directory itself; no
// recursion.
bool compoundDirectoryIsShallow(QIODevice &file, int maxDepth = 256);
