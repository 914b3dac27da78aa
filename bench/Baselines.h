#pragma once

// What the engine is measured against.

// The least that renaming one file correctly must do: learn the source's
// kind (a file and a folder are renamed differently), then rename without the
// power to replace anything, which refuses a taken name by itself.
bool plainRename(const char *from, const char *to);

// `cp -r source target`, as a user would copy a tree.
bool copyCommand(const char *source, const char *target);
