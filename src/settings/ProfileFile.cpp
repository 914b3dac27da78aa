/*
 * Reads and writes single INI values straight on disk for ProfileFile, and builds the texts of the
 * write errors. Each call loads the file into a fresh ProfileDocument, so no state is kept between
 * calls. A write changes that copy in memory and then replaces the whole file with its bytes. The
 * typed writes turn their value into text and go through WriteString.
 */
#include "settings/ProfileFile.h"

#include "platform/Notifier.h"
#include "settings/ProfileDocument.h"
#include "settings/SettingsFileRead.h"

// The exception's what() text carries the path, so it still names the file when it is caught as a
// plain std::runtime_error.
ProfileWriteError::ProfileWriteError(const QString &path)
    : std::runtime_error(path.toStdString() + " に書き込めません")
    , m_path(path)
{}

QString ProfileWriteError::text(int) const
{
    return QStringLiteral("%1 に書き込めません").arg(m_path);
}

QString SettingsTooLargeError::text(int langNum) const
{
    // langText takes one of the two texts by langNum; the size limit is filled in from
    // MaxSettingsFileBytes, so the text always matches what fitsSettingsFile checks.
    return langText(
               langNum,
               QStringLiteral("%1 に書き込めません（%2 バイトを超えるため）。ファイルは変更せずに"
                              "そのまま残し、今回の設定の変更は保存しません。"),
               QStringLiteral("%1 cannot be written: it would be larger than %2 bytes. The "
                              "file is left as it is, and this session's settings are not "
                              "saved to it."))
        .arg(path(), QString::number(MaxSettingsFileBytes));
}

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{}

QString ProfileFile::ReadString(const QString &section, const QString &key,
                                const QString &defaultValue) const
{
    // The file is loaded anew on every read, so a value written a moment ago through any object is
    // seen here.
    return ProfileDocument::load(m_path).readString(section, key, defaultValue);
}

int ProfileFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    return ProfileDocument::load(m_path).readInteger(section, key, defaultValue);
}

bool ProfileFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ProfileDocument::load(m_path).readBool(section, key, defaultValue);
}

void ProfileFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    ProfileDocument doc = ProfileDocument::load(m_path);
    // The order matters: an existing file that could not be read is never written over, a refused
    // name stops the write before the disk is touched, and contents over the size limit also fail
    // here as a plain ProfileWriteError.
    if (!doc.readable() || !doc.setString(section, key, value)
        || !writeSettingsFile(m_path, doc.bytes()))
        throw ProfileWriteError(m_path);
}

void ProfileFile::WriteInteger(const QString &section, const QString &key, int value)
{
    // QString::number gives the plain decimal form, for example -5 becomes "-5", which readInteger
    // reads back.
    WriteString(section, key, QString::number(value));
}

void ProfileFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
