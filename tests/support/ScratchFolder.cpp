#include "ScratchFolder.h"

#include "platform/FileSystem.h"

#include <QDir>

#include <filesystem>
#include <system_error>
#include <vector>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Links are removed, never followed; a folder is made writable before it is emptied.
void removeAll(const fs::path &path)
{
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(path, ec))) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        std::vector<fs::path> entries;
        for (const fs::directory_entry &entry : fs::directory_iterator(path, ec))
            entries.push_back(entry.path());
        for (const fs::path &entry : entries)
            removeAll(entry);
    }
    fs::remove(path, ec);
}

} // namespace

ScratchFolder::ScratchFolder(const QString &prefix)
{
    QByteArray pattern =
        FileSystem::encodeName(QDir::tempPath() + u'/' + prefix + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(pattern.data()))
        m_path = FileSystem::decodeName(pattern);
}

ScratchFolder::~ScratchFolder()
{
    if (isValid())
        removeAll(fs::path(FileSystem::encodeName(m_path).toStdString()));
}
