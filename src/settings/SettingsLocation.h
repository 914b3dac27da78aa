#pragma once

#include <QString>

// Where the settings live. The folder is the first that exists of
//   1. the user's config folder ($XDG_CONFIG_HOME, default ~/.config) + "/Murenkai/Vantiro",
//   2. the first system config folder ($XDG_CONFIG_DIRS, default /etc/xdg) + "/Murenkai/Vantiro",
//   3. the program folder.
// Nothing here creates a folder or a file.
namespace SettingsLocation {

struct Resolved
{
    // Cases 1 and 2: the folder without a trailing "/"; case 3: the program
    // folder with its trailing "/". Join names with joinPath().
    QString MyAppDataPath;
    // Cases 1 and 2: MyAppDataPath + "/" + iniFileName(); case 3: the
    // executable's full path with ".ini" in place of its extension.
    QString IniFilePath;
};

// Picks the folder for the executable at executablePath (a full path) from
// the environment as it is now.
Resolved resolve(const QString &executablePath);

// The user's config folder ($XDG_CONFIG_HOME, default ~/.config); no trailing "/".
QString userConfigHome();

// The individual (per-user) and the common settings folder, whether they
// exist or not; no trailing "/".
QString individualFolder();
QString commonFolder();

// The executable's folder with a trailing "/".
QString appPath(const QString &executablePath);

// The executable's file name with ".ini" in place of its extension (text from
// the last dot of the name on; a name without one gets ".ini" appended):
// "Vantiro" gives "Vantiro.ini", "Vantiro.bin" gives "Vantiro.ini".
QString iniFileName(const QString &executablePath);

// folder + name, with a "/" between them unless folder already ends in one.
QString joinPath(const QString &folder, const QString &name);

} // namespace SettingsLocation
