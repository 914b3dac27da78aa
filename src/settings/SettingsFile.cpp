/*
 * Carries out one pass over the settings file. The constructor loads the whole file into a
 * ProfileDocument. Reads look up each key's row for its section, name and default, and check the
 * result against the row's range or choices. Writes change only the document in memory and mark
 * the pass as changed. commit() turns the document into bytes and writes it once, unless a
 * process-wide stop, an unreadable file or an earlier size refusal rules the write out.
 */
#include "settings/SettingsFile.h"

#include "settings/ProfileFile.h"
#include "settings/SettingsFileRead.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

using SettingsKeys::Row;
using SettingsKeys::Type;

namespace {

// Shared by every SettingsFile of the process, so one call to setWritingStopped holds for all
// later passes.
bool s_writingStopped = false;

// The files a write found too large: said once, then left as they are.
QSet<QString> &filesKeptForSize()
{
    // A function-local static, so the set lasts for the whole process and is filled by any pass
    // that hits the size limit.
    static QSet<QString> files;
    return files;
}

QString sectionOf(const Row &row)
{
    return QString::fromLatin1(row.section);
}

QString keyOf(const Row &row)
{
    return QString::fromLatin1(row.key);
}

} // namespace

SettingsFile::SettingsFile(const QString &path)
    : m_path(path)
    , m_document(ProfileDocument::load(path))
{}

int SettingsFile::integer(SettingKey key) const
{
    return integer(key, SettingsKeys::row(key).number);
}

int SettingsFile::integer(SettingKey key, int defaultValue) const
{
    const Row &row = SettingsKeys::row(key);
    Q_ASSERT(row.type == Type::Integer);
    // The caller's default is clamped too. For example, Trns_Num stored as 250 reads as 100, and
    // -3 reads as 0.
    return std::clamp(m_document.readInteger(sectionOf(row), keyOf(row), defaultValue), row.min,
                      row.max);
}

bool SettingsFile::boolean(SettingKey key) const
{
    const Row &row = SettingsKeys::row(key);
    Q_ASSERT(row.type == Type::Boolean);
    return m_document.readBool(sectionOf(row), keyOf(row), row.number != 0);
}

QString SettingsFile::text(SettingKey key) const
{
    const Row &row = SettingsKeys::row(key);
    Q_ASSERT(row.type == Type::Text);
    const QString fallback = QString::fromUtf8(row.text);
    const QString value = m_document.readString(sectionOf(row), keyOf(row), fallback);
    // With choices "L|R", only the exact texts "L" and "R" pass; "l", "" or "LR" read as the
    // fallback "L".
    if (row.choices && !QString::fromLatin1(row.choices).split(QLatin1Char('|')).contains(value))
        return fallback;
    return value;
}

void SettingsFile::setInteger(SettingKey key, int value)
{
    Q_ASSERT(SettingsKeys::row(key).type == Type::Integer);
    store(key, QString::number(value));
}

void SettingsFile::setBoolean(SettingKey key, bool value)
{
    Q_ASSERT(SettingsKeys::row(key).type == Type::Boolean);
    store(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsFile::setText(SettingKey key, const QString &value)
{
    Q_ASSERT(SettingsKeys::row(key).type == Type::Text);
    store(key, value);
}

void SettingsFile::store(SettingKey key, const QString &value)
{
    const Row &row = SettingsKeys::row(key);
    // Names from the table can always be read back; only a value with a line
    // break is refused here.
    if (!m_document.setString(sectionOf(row), keyOf(row), value))
        throw ProfileWriteError(m_path);
    // Set only after setString has succeeded, so a refused value does not make commit write.
    m_changed = true;
}

void SettingsFile::commit()
{
    // When nothing was set, writing is stopped, the file was not read, or it was refused for size
    // earlier, commit returns without writing and without throwing.
    if (!m_changed || s_writingStopped || !m_document.readable()
        || filesKeptForSize().contains(m_path))
        return;
    const QByteArray bytes = m_document.bytes();
    // The size is checked before writing so that the path can be recorded. Only this first refusal
    // throws; later commits for the same path return at the check above.
    if (!fitsSettingsFile(bytes.size())) {
        filesKeptForSize().insert(m_path);
        throw SettingsTooLargeError(m_path);
    }
    if (!writeSettingsFile(m_path, bytes))
        throw ProfileWriteError(m_path);
    // Cleared only after a successful write, so a failed commit can be tried again, and a second
    // commit with no new values writes nothing.
    m_changed = false;
}

void SettingsFile::setWritingStopped(bool stopped)
{
    s_writingStopped = stopped;
}

bool SettingsFile::writingStopped()
{
    return s_writingStopped;
}
