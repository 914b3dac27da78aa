#pragma once

#include <QString>

// The scenario's own temporary folder. It is removed whole at the end, also
// names that are not UTF-8 and folders a scenario left read-only, which a
// QTemporaryDir would leave behind.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }

private:
    QString m_path;
};
