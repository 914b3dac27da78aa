#pragma once

#include "platform/RegularFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The text of an INI file held in memory: read once, changed entry by entry,
// turned back into bytes in one piece. Lines that are not changed keep their
// bytes exactly (unknown sections and keys, comments, blank lines, order,
// line ends and a byte-order mark).
//
// Format: "[section]" lines and "key=value" lines, UTF-8 (a byte-order mark is
// skipped). Section and key names match without regard to case; the first
// match wins. Spaces and tabs around names and values are not part of them.
// Lines starting with ";" are comments. A missing file, section or key gives
// the caller's default; reading never fails.
class ProfileDocument
{
public:
    // A missing file gives an empty document; one that exists but cannot be
    // read (or is no regular file of a sane size, see readSettingsFile) gives
    // an empty one that is not readable(), and fileStatus() says why.
    static ProfileDocument load(const QString &path);
    static ProfileDocument fromBytes(const QByteArray &bytes);

    // False when the file exists but could not be read: writing it back would
    // throw its contents away.
    bool readable() const
    {
        return m_fileStatus == RegularFileRead::Read || m_fileStatus == RegularFileRead::Missing;
    }
    // How loading the file went (Read for a document made from bytes).
    RegularFileRead::Status fileStatus() const { return m_fileStatus; }

    // Text: an entry that is present but empty reads as "", not as the default.
    // Longer values are cut to their first MaxValueLength characters. A value
    // written in double quotes (done on write for values with spaces or tabs at
    // either end, or with a quote at both ends) reads without them.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    // Integer: optional sign, decimal, or hexadecimal after "$", "0x", "0X",
    // "x" or "X" (up to eight hex digits form the 32-bit pattern, so FFFFFFFF
    // is -1). Empty values, decimals outside the 32-bit signed range and any
    // text that is not such a number as a whole give the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Boolean: read as an integer with default 1 or 0; any non-zero number is
    // true, anything that is not a number gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Replaces the first matching entry in place, or adds the key at the end
    // of its section, or adds the section at the end. False, with nothing
    // changed, for what could never be read back: an empty name, a name with
    // blanks at either end, a line break anywhere, a key that starts with
    // "[" or ";" or holds "=", a section that holds "]".
    bool setString(const QString &section, const QString &key, const QString &value);
    bool setInteger(const QString &section, const QString &key, int value);
    bool setBool(const QString &section, const QString &key, bool value);

    QByteArray bytes() const;

    static constexpr int MaxValueLength = 2047;

private:
    struct Line
    {
        QByteArray text; // without the line end
        QByteArray end;  // "\r\n", "\n", "\r" or empty for a last line without one

        enum Kind { Other, Section, Entry };
        Kind kind = Other;
        QString name;     // the section's or the key's name
        QByteArray value; // an entry's value, blanks around it removed
    };

    static Line parseLine(const QByteArray &text, const QByteArray &end);
    qsizetype findSection(const QString &section) const;
    qsizetype findKey(qsizetype sectionLine, const QString &key,
                      qsizetype *lastEntry = nullptr) const;
    const QByteArray *rawValue(const QString &section, const QString &key) const;

    QByteArray m_bom;
    QList<Line> m_lines;
    RegularFileRead::Status m_fileStatus = RegularFileRead::Read;
};
