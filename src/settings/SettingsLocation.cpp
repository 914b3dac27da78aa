/*
 * Finds the settings folder and file from the XDG environment variables and the executable's path.
 * usableBase keeps only absolute variable entries, without trailing slashes. resolve tries the
 * per-user folder, then the system folder, and only checks whether each exists. Otherwise it falls
 * back to the program folder.
 */
#include "settings/SettingsLocation.h"

#include <QDir>
#include <QFileInfo>

namespace SettingsLocation {

namespace {

const QString Subfolder = QStringLiteral("/Murenkai/Vantiro");

// Relative entries of the XDG variables are invalid and ignored.
QString usableBase(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return QString();
    QString base = path;
    // "/etc/xdg//" becomes "/etc/xdg"; a lone "/" stays "/" because the loop stops at one
    // character.
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString firstSystemConfigFolder()
{
    // An unset or empty variable splits into one empty entry, which is not absolute, so the loop
    // finds nothing and the default is used.
    const QStringList entries = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'));
    for (const QString &entry : entries) {
        const QString base = usableBase(entry);
        if (!base.isEmpty())
            return base;
    }
    return QStringLiteral("/etc/xdg");
}

bool folderExists(const QString &path)
{
    return QFileInfo(path).isDir();
}

} // namespace

QString userConfigHome()
{
    const QString base = usableBase(qEnvironmentVariable("XDG_CONFIG_HOME"));
    // An unset or relative XDG_CONFIG_HOME falls back to ~/.config.
    return base.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : base;
}

QString individualFolder()
{
    return userConfigHome() + Subfolder;
}

QString commonFolder()
{
    return firstSystemConfigFolder() + Subfolder;
}

QString appPath(const QString &executablePath)
{
    // Joining an empty name gives the folder with one trailing "/", for example "/opt/bin/".
    return joinPath(QFileInfo(executablePath).absolutePath(), QString());
}

QString iniFileName(const QString &executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    // The last dot counts: "a.b.bin" gives "a.b.ini", and ".hidden" gives ".ini".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name + QStringLiteral(".ini");
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

Resolved resolve(const QString &executablePath)
{
    // The per-user folder wins over the system folder whenever both exist.
    for (const QString &folder : {individualFolder(), commonFolder()}) {
        if (folderExists(folder))
            return {folder, joinPath(folder, iniFileName(executablePath))};
    }
    const QString programFolder = appPath(executablePath);
    // programFolder already ends in "/", so plain concatenation gives, for example, "/opt/bin/" +
    // "app.ini".
    return {programFolder, programFolder + iniFileName(executablePath)};
}

} // namespace SettingsLocation
