#pragma once

#include <QList>
#include <QString>

// The last component of a "/"-separated path.
QString lastPathComponent(const QString &path);
// The text from the last dot of the last path component, dot included; empty
// when that component has no dot.
QString nameExtension(const QString &path);
// Only the ASCII letters change case: a full-width letter stays as it is.
QString asciiUpper(QString text);
// Where a shown text shows a character by its visible escape.
struct ShownEscape
{
    qsizetype at;      // where the escape starts in the shown text
    qsizetype length;  // its code units
    char16_t original; // the character it stands for
};
struct ShownText
{
    QString text;
    QList<ShownEscape> escapes; // in order
};
// A text as reports show it: each character that would break the line or
// change how the text around it reads is shown by its visible escape, so a
// name or a value never shows as more than one line, nor turns the report's
// own text around. Names and values are used as they stand everywhere else.
ShownText shownText(const QString &text);
// How a shown text shows the character, when it does not show it as it is:
// control characters (C0, DEL, C1) and the line and paragraph separators;
// U+FDD0 and U+FDD1, which end a line in a text view; and the bidirectional
// embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069),
// which reorder the text after them. Each shows as "\uXXXX" ("\u000A" for a
// line feed). Empty for a character shown as it is.
QString visibleEscape(char16_t c);
