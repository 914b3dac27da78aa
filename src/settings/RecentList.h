#pragma once

#include <QStringList>

// The recent lists of the text-footer page (custom texts to remove, texts to
// add): a confirmed text goes to the top, its first later copy goes, and the
// list is kept to 20 entries.
namespace RecentList {

constexpr int MaxEntries = 20;

// text becomes item 0; then the first later item equal to it (exact
// comparison) goes, then the 21st item. Only that one item goes, so a list
// loaded longer than 20 keeps its length.
void push(QStringList &items, const QString &text);

// Removes the first item after item 0 that equals item 0.
void removeDuplicateOfTop(QStringList &items);

// Confirming an empty text removes the entry at the remembered position; a
// position outside the list removes nothing.
void removeAt(QStringList &items, int position);

} // namespace RecentList
