#pragma once

#include "settings/ProfileDocument.h"
#include "settings/SettingsKeys.h"

#include <QString>

// One reading or writing pass over the settings file: created for the pass
// and freed at its end. The file is read once when the object is made; the
// pass's writes collect in memory and reach the disk together in commit(),
// one atomic replacement, so a crash or a refused write never leaves old and
// new values mixed. Freeing an object without commit() writes nothing.
// Keys are named by their row in the key table (SettingsKeys), which gives
// each its section, name, type, default and range.
class SettingsFile
{
public:
    explicit SettingsFile(const QString &path);

    QString path() const { return m_path; }

    // The table's default for a missing or malformed value; integers are kept
    // within the row's range, texts outside the row's choices read as the default.
    int integer(SettingKey key) const;
    // The same with a default of the caller's own.
    int integer(SettingKey key, int defaultValue) const;
    bool boolean(SettingKey key) const;
    QString text(SettingKey key) const;

    void setInteger(SettingKey key, int value);
    void setBoolean(SettingKey key, bool value);
    void setText(SettingKey key, const QString &value);

    // How reading the file went; anything but Read and Missing: the file is
    // there but was not read, and this pass leaves it as it is.
    RegularFileRead::Status fileStatus() const { return m_document.fileStatus(); }

    // Writes the pass's values in one atomic replacement of the file; nothing
    // when nothing was set, and nothing over a file that was there but was not
    // read: that is no failure, the file simply stays as the user has it.
    // Throws ProfileWriteError, with the old file whole, when it cannot be
    // written. A file the write would make larger than the reader takes
    // throws SettingsTooLargeError once; from then on no pass of this process
    // writes it, as if it had not been read.
    void commit();

    // While stopped, no commit of this process writes anything: the program
    // is about to restart on settings it must leave as they are.
    static void setWritingStopped(bool stopped);
    static bool writingStopped();

private:
    void store(SettingKey key, const QString &value);

    QString m_path;
    ProfileDocument m_document;
    bool m_changed = false;
};
