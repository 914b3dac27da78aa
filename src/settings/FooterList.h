#pragma once

#include <QStringList>

// The user's footer list (date patterns and literal texts) as the list
// editor keeps it.
namespace FooterList {

// Whether a typed text may be appended: trimmed (code units up to U+0020),
// it is neither empty, nor one ideographic space, nor equal to a stored
// entry. The caller appends the text as typed, untrimmed.
bool accepts(const QStringList &entries, const QString &typed);

// "（なし）" / "（None）": the entry that cannot be deleted, in either language.
QString noneEntry(int langNum);
bool isNoneEntry(const QString &entry);

} // namespace FooterList
