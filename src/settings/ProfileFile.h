#pragma once

#include <QString>

#include <stdexcept>

// A settings file write that the system refused (folder missing or read-only,
// disk full, a value that cannot be stored). Nothing of the file changed.
class ProfileWriteError : public std::runtime_error
{
public:
    explicit ProfileWriteError(const QString &path);

    // The settings file's full path.
    QString path() const { return m_path; }
    // The text the default error box shows: "<path> に書き込めません", the
    // same in every language.
    virtual QString text(int langNum) const;

private:
    QString m_path;
};

// A settings file write refused because the file would grow larger than the
// program reads. The file is left as it is for the rest of the session, as a
// file not read is; the text says so, in the language langNum picks.
class SettingsTooLargeError : public ProfileWriteError
{
public:
    using ProfileWriteError::ProfileWriteError;
    QString text(int langNum) const override;
};

// An INI file read and written one value at a time, with no copy kept in
// memory: every call opens the file, so a value written through one object
// is what the next reader sees, and destroying an object writes nothing.
// The format is ProfileDocument's. The settings file itself is read and
// written a pass at a time through SettingsFile.
//
// Every write replaces the whole file atomically (temporary file in the same
// folder, then rename), so a failed write leaves the old file as it was.
class ProfileFile
{
public:
    explicit ProfileFile(const QString &path);

    QString path() const { return m_path; }

    // Reading as ProfileDocument reads.
    QString ReadString(const QString &section, const QString &key,
                       const QString &defaultValue) const;

    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;

    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

    // Each write replaces the first matching entry in place, or adds the key at
    // the end of its section, or adds the section at the end of the file.
    // Throws ProfileWriteError when the file cannot be read or written, and
    // also for a key or section that could never be read back (see
    // ProfileDocument::setString); the file is then left untouched.
    void WriteString(const QString &section, const QString &key, const QString &value);
    // Decimal, with a minus sign when negative.
    void WriteInteger(const QString &section, const QString &key, int value);
    // "1" for true, "0" for false.
    void WriteBool(const QString &section, const QString &key, bool value);

private:
    QString m_path;
};
