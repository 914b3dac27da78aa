/*
 * Wraps each FileSystem call so that a failed attempt is made once more with
 * FileSystem::LongPathPrefix before every path, and the second answer is returned. Calls answering
 * a bool retry on false. Those answering Move, Copy or FolderCreation retry only on Failed, so a
 * taken target or an existing folder ends the call at once. The existence tests retry only when
 * the file system reports that the prefixed form can answer differently.
 */
#include "engine/LongPathRetry.h"

#include "platform/FileSystem.h"

namespace {

// The prefix goes before the path as given, with no test of whether it already carries one.
QString prefixed(const QString &path)
{
    return FileSystem::LongPathPrefix + path;
}

} // namespace

namespace Retried {

// An existence test answers no as a matter of course (every file a rename
// touches is asked whether it is a folder), so it is repeated only where the
// repeat can answer otherwise; elsewhere it would double the calls per file.
bool fileExists(const FileSystem &fs, const QString &path)
{
    return fs.fileExists(path) || (fs.prefixedRetryCanDiffer() && fs.fileExists(prefixed(path)));
}

bool directoryExists(const FileSystem &fs, const QString &path)
{
    return fs.directoryExists(path)
        || (fs.prefixedRetryCanDiffer() && fs.directoryExists(prefixed(path)));
}

FileSystem::Move move(FileSystem &fs, const QString &from, const QString &to)
{
    const FileSystem::Move first = fs.moveNoReplace(from, to);
    // Done or Taken from the plain paths is final; only Failed is asked again, with both paths
    // prefixed.
    if (first != FileSystem::Move::Failed)
        return first;
    return fs.moveNoReplace(prefixed(from), prefixed(to));
}

bool moveReplace(FileSystem &fs, const QString &from, const QString &to)
{
    return fs.moveReplace(from, to) || fs.moveReplace(prefixed(from), prefixed(to));
}

bool copyFile(FileSystem &fs, const QString &from, const QString &to, bool failIfExists,
              const FileSystem::Progress &progress)
{
    // Both attempts get the same failIfExists flag and the same progress callback.
    return fs.copyFile(from, to, failIfExists, progress)
        || fs.copyFile(prefixed(from), prefixed(to), failIfExists, progress);
}

FileSystem::Copy copyNoReplace(FileSystem &fs, const QString &from, const QString &to,
                               const FileSystem::Progress &progress)
{
    const FileSystem::Copy first = fs.copyNoReplace(from, to, progress);
    if (first != FileSystem::Copy::Failed)
        return first;
    return fs.copyNoReplace(prefixed(from), prefixed(to), progress);
}

bool deleteFile(FileSystem &fs, const QString &path)
{
    return fs.deleteFile(path) || fs.deleteFile(prefixed(path));
}

bool forceDirectories(FileSystem &fs, const QString &path)
{
    return fs.forceDirectories(path) || fs.forceDirectories(prefixed(path));
}

bool removeEmptyFolder(FileSystem &fs, const QString &path)
{
    return fs.removeEmptyFolder(path) || fs.removeEmptyFolder(prefixed(path));
}

FileSystem::FolderCreation makeFolder(FileSystem &fs, const QString &path)
{
    const FileSystem::FolderCreation made = fs.makeFolder(path);
    // Created or Exists from the plain path is returned unchanged.
    return made == FileSystem::FolderCreation::Failed ? fs.makeFolder(prefixed(path)) : made;
}

bool copyTree(FileSystem &fs, const QString &from, const QString &to, bool failIfExists,
              const FileSystem::Progress &progress)
{
    return fs.copyTree(from, to, failIfExists, progress)
        || fs.copyTree(prefixed(from), prefixed(to), failIfExists, progress);
}

bool copyLink(FileSystem &fs, const QString &from, const QString &to)
{
    return fs.copyLink(from, to) || fs.copyLink(prefixed(from), prefixed(to));
}

bool deleteTree(FileSystem &fs, const QString &path)
{
    using TreeDelete = FileSystem::TreeDelete;
    // Any result but Done from the plain path leads to the prefixed retry, and only Done from
    // either attempt counts as true.
    return fs.deleteTree(path) == TreeDelete::Done
        || fs.deleteTree(prefixed(path)) == TreeDelete::Done;
}

} // namespace Retried
