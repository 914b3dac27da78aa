#include "platform/FileIdentity.h"

#include <algorithm>
#include <tuple>

bool FileIdentity::operator<(const FileIdentity &o) const
{
    return std::tie(device, inode, size, modifiedNs)
        < std::tie(o.device, o.inode, o.size, o.modifiedNs);
}

void MadeEntries::add(const FileIdentity &made)
{
    m_sorted = m_sorted && (m_made.empty() || m_made.back() < made);
    m_made.push_back(made);
}

// Sorted on the first question, which comes only once the copy has stopped.
bool MadeEntries::holds(const FileIdentity &found) const
{
    if (!m_sorted) {
        std::sort(m_made.begin(), m_made.end());
        m_sorted = true;
    }
    return std::binary_search(m_made.begin(), m_made.end(), found);
}
