#include "about/core/FolderFiles.h"

#include "settings/SettingsLocation.h"
#include "platform/FileSystem.h"

namespace FolderFiles {

CopyResult copy(FileSystem &fs, const QString &source, const QString &target, Existing existing)
{
    using SettingsLocation::joinPath;
    CopyResult result;
    result.allCopied = true;
    result.sourceListed = fs.forEachEntry(source, [&](const FileSystem::Entry &entry) {
        const QString from = joinPath(source, entry.name);
        // Folders, and links to folders, are not settings files.
        if (entry.isFolder || fs.directoryExists(from))
            return true;
        if (!fs.copyFile(from, joinPath(target, entry.name), existing == Existing::Keep))
            result.allCopied = false;
        return true;
    });
    if (!result.sourceListed)
        result.allCopied = false;
    return result;
}

} // namespace FolderFiles
