#pragma once

#include "platform/FileSystem.h"

#include <QString>

// The long-path retry: a file-system call that fails is made once more with
// "\\?\" before each of its paths, and only the second answer counts. The
// retried form is never kept; the next call starts from the plain path.
namespace Retried {

bool fileExists(const FileSystem &fs, const QString &path);
bool directoryExists(const FileSystem &fs, const QString &path);
// A taken target is the answer for either form: it is not asked again.
FileSystem::Move move(FileSystem &fs, const QString &from, const QString &to);
bool moveReplace(FileSystem &fs, const QString &from, const QString &to);
bool copyFile(FileSystem &fs, const QString &from, const QString &to, bool failIfExists,
              const FileSystem::Progress &progress);
// A taken target is the answer for either form, as for move.
FileSystem::Copy copyNoReplace(FileSystem &fs, const QString &from, const QString &to,
                               const FileSystem::Progress &progress);
bool deleteFile(FileSystem &fs, const QString &path);
bool forceDirectories(FileSystem &fs, const QString &path);
bool removeEmptyFolder(FileSystem &fs, const QString &path);
// Retried only when the first attempt failed; Exists is an answer, not a failure.
FileSystem::FolderCreation makeFolder(FileSystem &fs, const QString &path);
bool copyTree(FileSystem &fs, const QString &from, const QString &to, bool failIfExists,
              const FileSystem::Progress &progress);
bool copyLink(FileSystem &fs, const QString &from, const QString &to);
// True when the delete went through in either form (not whether the folder is gone).
bool deleteTree(FileSystem &fs, const QString &path);

} // namespace Retried
