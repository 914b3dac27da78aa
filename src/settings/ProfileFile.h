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
    // The text the default error box shows: "<path> に書き込めません".
    QString text() const;

private:
    QString m_path;
};

// An INI settings file read and written one value at a time, with no copy
// kept in memory: every call opens the file, so a value written through one
// object is what the next reader sees, and destroying an object writes nothing.
//
// Format: "[section]" lines and "key=value" lines, UTF-8 (a byte-order mark is
// skipped). Section and key names match without regard to case; the first
// match wins. Spaces and tabs around names and values are not part of them.
// Lines starting with ";" are comments. A missing file, section or key
// gives the caller's default; reading never fails.
//
// Every write replaces the whole file atomically (temporary file in the same
// folder, then rename), so a failed write leaves the old file as it was;
// unknown sections and keys, comments, blank lines and their order are kept
// byte for byte.
class ProfileFile
{
public:
    explicit ProfileFile(const QString &path);

    QString path() const { return m_path; }

    // Text: an entry that is present but empty reads as "", not as the default.
    // Longer values are cut to their first 2047 characters. A value written
    // in double quotes (done on write for values with spaces or tabs at either
    // end, or with a quote at both ends) reads without them.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;

    // Integer: optional sign, decimal, or hexadecimal after "$", "0x", "0X",
    // "x" or "X" (up to eight hex digits form the 32-bit pattern, so FFFFFFFF
    // is -1). Empty values, decimals outside the 32-bit signed range and any
    // text that is not such a number as a whole give the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;

    // Boolean: read as an integer with default 1 or 0; any non-zero number is
    // true, anything that is not a number gives the default.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

    // Each write replaces the first matching entry in place, or adds the key at
    // the end of its section, or adds the section at the end of the file.
    // Throws ProfileWriteError when the file cannot be written, and also when
    // a value, key or section holds a line break (it would corrupt the file),
    // a key holds "=" or a section "]"; the file is then left untouched.
    void WriteString(const QString &section, const QString &key, const QString &value);
    // Decimal, with a minus sign when negative.
    void WriteInteger(const QString &section, const QString &key, int value);
    // "1" for true, "0" for false.
    void WriteBool(const QString &section, const QString &key, bool value);

    // Longest text ReadString returns.
    static constexpr int MaxValueLength = 2047;

private:
    QString m_path;
};
