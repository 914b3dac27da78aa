#pragma once

#include "platform/FileIdentity.h"

#include <QString>

#include <functional>
#include <optional>

// The file-system calls of the renaming engine. One POSIX implementation;
// tests derive from it to inject failures (running as root, permissions can't).
//
// Paths use "/" as the only separator. A leading long-path prefix "\\?\" is
// accepted and names the same path, so the engine's retry structure is kept
// without a prefixed path ever reaching the disk.
class FileSystem
{
public:
    struct Entry
    {
        QString name;        // without the folder; bytes kept as decodeName says
        bool isFolder;       // a real folder; a link to a folder is not one (never followed)
        bool isLink = false; // a symbolic link, whatever it leads to
    };

    // Runs between the pieces a large file is copied in (and between the
    // entries of a tree copy), so a caller can let events through; may be empty.
    using Progress = std::function<void()>;
    // The first piece of a file's copy; the size of each later one follows
    // from how fast the one before went.
    static constexpr qint64 FirstCopyPiece = 1 << 20;

    virtual ~FileSystem() = default;

    // Existence tests follow links. fileExists is false for a folder.
    virtual bool fileExists(const QString &path) const;
    virtual bool directoryExists(const QString &path) const;

    // How a rename ended: Taken when anything, of either kind, stands at the target.
    enum class Move { Done, Taken, Failed };
    // Rename that never replaces anything (file or folder). The refusal of a
    // taken target is the system's own answer, so no look beforehand is needed.
    virtual Move moveNoReplace(const QString &from, const QString &to);
    // Rename that replaces a file standing at the target in one step, so a
    // program writing the source goes on writing the file under its new name.
    // Refused, with nothing changed, for a folder at either end (a link to
    // one included), for a write-protected file at the target (no write
    // permission for its owner, whoever runs the program) and for the source
    // itself under another name.
    virtual bool moveReplace(const QString &from, const QString &to);
    // Regular files only; copy onto itself refused; mode and modification time kept.
    // failIfExists: O_EXCL. Otherwise the copy goes to a temporary file in the
    // target folder that is renamed over the target once complete; a
    // write-protected target is refused, as moveReplace refuses it.
    virtual bool copyFile(const QString &from, const QString &to, bool failIfExists,
                          const Progress &progress = {});
    // How a copy to a new name ended: Taken when anything at all stands at
    // the target, a dangling link included; nothing is then touched.
    enum class Copy { Done, Taken, Failed };
    // Copies a regular file to a name nothing stands at, with mode and
    // modification time; the refusal of a taken name is the system's own
    // answer, so no look beforehand is needed.
    virtual Copy copyNoReplace(const QString &from, const QString &to,
                               const Progress &progress = {});
    virtual bool deleteFile(const QString &path);
    virtual bool removeEmptyFolder(const QString &path);
    // Creates the folder with any missing parents; true when it exists afterwards.
    virtual bool forceDirectories(const QString &path);
    enum class FolderCreation { Created, Exists, Failed };
    // Creates one folder whose parent exists. Anything already at the name,
    // even a dangling link, answers Exists: a folder is never taken over.
    virtual FolderCreation makeFolder(const QString &path);
    // Makes a link at to holding the same target text as the link from;
    // never replaces anything.
    virtual bool copyLink(const QString &from, const QString &to);
    // Whether the path itself is a symbolic link (not followed).
    virtual bool isLink(const QString &path) const;
    // What identifies the entry at path, itself (a link is not followed);
    // none when nothing stands there.
    virtual std::optional<FileIdentity> identity(const QString &path) const;
    // The path with every link resolved; empty when it can't be resolved.
    virtual QString realPath(const QString &path) const;

    // Calls visit for each entry of the folder ("." and ".." left out) until it
    // returns false. False when the folder cannot be listed at all.
    virtual bool forEachEntry(const QString &folder,
                              const std::function<bool(const Entry &)> &visit) const;

    enum class TreeDelete { Done, Refused };
    // Recursive delete that never follows links: Refused (nothing touched) when
    // the path is no existing folder or is the working folder; otherwise removes what it can,
    // passes over what it can't, and last removes the folder itself.
    virtual TreeDelete deleteTree(const QString &path);

    // Copies a whole tree into target (created when missing); false when it
    // could not finish, after taking back what it had made (files, links and
    // folders it created, as long as no one has changed them since; what it
    // replaced stays replaced). failIfExists: target is made by this call or
    // the copy fails, and nothing in it is replaced; otherwise a file or link
    // of the source replaces a file or link of its name. A link at target
    // itself is never followed: the copy fails.
    virtual bool copyTree(const QString &source, const QString &target, bool failIfExists,
                          const Progress &progress = {});

    // Whether a call repeated with the long-path prefix can answer otherwise
    // than the plain call. Here the prefix names the same path, so it can't,
    // and the retry would only repeat the same system call; a file system
    // whose plain and prefixed paths differ (or a test's) says yes.
    virtual bool prefixedRetryCanDiffer() const { return false; }

    // The path a "\\?\"-prefixed path names.
    static QString stripLongPathPrefix(const QString &path);

    // Names on disk are bytes, mostly UTF-8; old archives bring others (Shift-JIS).
    // Each byte that is not part of valid UTF-8 becomes the code unit
    // U+DC80..U+DCFF, which valid text never holds alone, and turns back into
    // the same byte on the way to the disk, so every name round-trips exactly.
    static QString decodeName(const QByteArray &bytes);
    static QByteArray encodeName(const QString &path);
    static const QString LongPathPrefix;
};
