#pragma once

#include <QString>

// The last component of a "/"-separated path.
QString lastPathComponent(const QString &path);
// The text from the last dot of the last path component, dot included; empty
// when that component has no dot.
QString nameExtension(const QString &path);
// Only the ASCII letters change case: a full-width letter stays as it is.
QString asciiUpper(QString text);
// A name as it is shown in reports and notices: control characters (C0, DEL,
// C1) and the line and paragraph separators are made visible, C0 and DEL as
// their control pictures (U+240A for a line feed), the others as "\uXXXX", so
// a name never shows as more than one line. Names are used as they stand
// everywhere else.
QString shownName(const QString &name);
