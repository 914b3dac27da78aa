#pragma once

#include <QString>

// A test's own temporary folder, named prefix-XXXXXX. It is removed whole at
// the end, also names that are not UTF-8 and folders a test left read-only,
// which a QTemporaryDir would leave behind.
class ScratchFolder
{
public:
    explicit ScratchFolder(const QString &prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + u'/' + name; }

private:
    QString m_path;
};
