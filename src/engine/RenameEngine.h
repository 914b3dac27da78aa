#pragma once

#include "engine/EngineHost.h"
#include "platform/SlicedEventPump.h"

#include <QString>

class Clock;
class EventPump;
class ExtensionRegistry;
class FileSystem;
class Notifier;
struct NameParts;

// The renaming operations on one file or folder each. Every operation reads
// the host's settings at the call, reports its own failure through the
// notifier and returns; the caller goes on with the next path.
class RenameEngine
{
public:
    RenameEngine(EngineHost &host, FileSystem &fs, const ExtensionRegistry &registry,
                 const Clock &clock, Notifier &notifier, EventPump &pump);

    // Adds the footer of footer slot 1..5.
    void FileNameTrns1(int slot, const QString &Old_FileNameStr);
    // Adds a text footer, exactly as passed.
    void FileNameTrns3(const QString &FTCmbStr, const QString &Old_FileNameStr);
    // Removes the date footer written with slot's pattern; true when it did.
    // TilFlg: the caller found a sequence suffix on the base.
    bool FileNameTrns1R(int slot, const QString &Old_FileNameStr, bool TilFlg);
    // Removes a text footer (count, class or custom text from the host).
    void FileNameTrns2(const QString &Old_FileNameStr);

    struct FolderCopy
    {
        bool completed; // false: stopped, after taking back what it made, target included
        int files;      // counted against the limit
    };
    // Recursive copy with the copy limit into the new folder target. The
    // count is the copy's own, going on from counted (files already counted,
    // none for a backup copy): an operation run while the copy lets events
    // through keeps a count of its own.
    FolderCopy CopyFolderTree(const QString &source, const QString &target, int counted = 0);

    // Side of the date footer being added or removed (true = right).
    bool QorRMode = false;

private:
    // Adding a footer: the duplicate guard, the new name and the write step
    // shared by both adding operations.
    void addFooter(NameParts parts, bool isFolder, const QString &footer, bool right,
                   EngineHost::Box backupBox, EngineHost::Box overwriteBox);
    void backupCopy(const QString &Old, const NameParts &parts, bool isFolder, bool numericFolder,
                    const QString &footer, bool right, EngineHost::Box backupBox);

    EngineHost &m_host;
    FileSystem &m_fs;
    const ExtensionRegistry &m_registry;
    const Clock &m_clock;
    Notifier &m_notifier;
    // Backup copies and folder copies let events through a slice at a time.
    SlicedEventPump m_pump;
};
