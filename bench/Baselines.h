#pragma once

// What the engine is measured against.

// The least that renaming one file correctly must do: learn the source's
// kind (a file and a folder are renamed differently), then rename without the
// power to replace anything, which refuses a taken name by itself.
bool plainRename(const char *from, const char *to);

// The least correct backup of one file: the first of target and its numbered
// names (target with "~01" to "~99" before ".txt") that an exclusive create
// gets, filled with copy_file_range, with the source's mode and times.
bool plainBackup(const char *from, const char *target);

// The least work that copies a tree: folders made, files as plainBackup
// fills them, links kept as links; folder modes and times after their content.
bool plainTreeCopy(const char *source, const char *target);

// `cp -r source target`, as a user would copy a tree.
bool copyCommand(const char *source, const char *target);
