#pragma once

#include <QString>

class ExtensionRegistry;
class FileSystem;

// The name checks that the renaming operations, the drop dispatch and the
// footer-slot handlers share. None shows a message or keeps state.

// A path split into the part up to its last "/", the name after it, and the
// name's base and registered extension (Ext empty when not registered).
struct NameParts
{
    QString pathPart; // up to and including the last "/"; empty when none
    QString name;
    QString ext;  // with its dot, or empty
    QString base; // name less ext
};

NameParts splitName(const QString &path, const ExtensionRegistry &registry);

// The folder test: an existing folder (links followed), asked again with the
// long-path prefix when the first answer is no.
bool isFolderPath(const FileSystem &fs, const QString &path);

// Whether every UTF-16 code unit of text is in the class: 0 digits; 1 space,
// digits and ASCII punctuation; 2 printable ASCII; 3 ASCII letters and
// digits. An empty text, a high surrogate or a class outside 0 to 3 is false.
bool CheckCharClass(int charClass, const QString &text);

// A new name must stay one name in the same folder: not empty, "." or "..",
// and without "/" or NUL (a footer or a date pattern can write them).
bool isSingleName(const QString &name);

// Two names a disk that ignores case would hold as one: equal under Unicode
// case folding, character by character, so É and é match as A and a do,
// while "ß" and "SS" stay two names.
bool sameButForCase(const QString &a, const QString &b);

// ChkExtRootReg: the registered-extension test; an empty Ext answers true.
bool ChkExtRootReg(const ExtensionRegistry &registry, const QString &ext);

// ReMoveCheck on a footer slot's current text: holds a removal word.
bool ReMoveCheck(const QString &slotText);

// A footer entry is a date pattern when it holds yy, mm, dd, hh, nn or ss (any case).
bool isDatePattern(const QString &entry);

// Sequence suffix "~NN": the full test reads the last two characters as a
// number; the short test looks only at the "~" third from last.
bool hasSequenceSuffix(const QString &base);
bool hasSequenceSuffixShort(const QString &base);
QString sequenceSuffix(int n); // "~01" .. "~99"
