/*
 * Keeps a newest-first list of texts: a text pushed goes on top, its first older copy and one item
 * past MaxEntries go.
 */
#include "settings/RecentList.h"

namespace RecentList {

void push(QStringList &items, const QString &text)
{
    items.prepend(text);
    if (items.size() > 1)
        removeDuplicateOfTop(items);
    if (items.size() > MaxEntries)
        items.removeAt(MaxEntries);
}

// Example: pushing "b" onto [a, b, c] gives [b, a, b, c], and this leaves [b, a, c].
void removeDuplicateOfTop(QStringList &items)
{
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (items.at(i) == items.at(0)) {
            items.removeAt(i);
            return;
        }
    }
}

void removeAt(QStringList &items, int position)
{
    if (position >= 0 && position < items.size())
        items.removeAt(position);
}

} // namespace RecentList
