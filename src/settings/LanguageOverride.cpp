#include "settings/LanguageOverride.h"

#include "settings/ProfileFile.h"
#include "settings/SettingsLocation.h"
#include "platform/FileLock.h"

#include <QDir>
#include <QFileInfo>

const QString LanguageOverride::Japanese = QStringLiteral("JPN");
const QString LanguageOverride::English = QStringLiteral("ENU");

namespace {
const QString Section = QStringLiteral("Locales");
}

LanguageOverride::LanguageOverride(const QString &storePath)
    : m_storePath(storePath)
{}

QString LanguageOverride::defaultStorePath()
{
    return SettingsLocation::userConfigHome() + QStringLiteral("/Murenkai/LocaleOverrides.ini");
}

void LanguageOverride::read(const QString &executablePath, int &langNum) const
{
    const QString value = ProfileFile(m_storePath).ReadString(Section, executablePath, QString());
    if (value == Japanese)
        langNum = 0;
    else if (value == English)
        langNum = 1;
}

bool LanguageOverride::write(const QString &executablePath, const QString &value)
{
    if (!QDir().mkpath(QFileInfo(m_storePath).absolutePath()))
        return false;
    // Every instance and every install shares the store: without the lock,
    // two writers could each keep the other's entry out of their new file.
    const FileLock lock(m_storePath + QStringLiteral(".lock"));
    if (!lock.locked())
        return false;
    ProfileFile(m_storePath).WriteString(Section, executablePath, value);
    return true;
}
