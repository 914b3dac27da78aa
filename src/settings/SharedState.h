#pragma once

#include <QString>

// The main window's state that the other windows read: where the settings
// live, the program folder and the language and style chosen. The main window
// fills it at start and keeps it current; tests set it directly.
struct SharedState
{
    QString IniFilePath;   // the settings file
    QString MyAppDataPath; // the settings folder; join names with SettingsLocation::joinPath
    QString AppPath;       // the program folder, with a trailing "/"
    int LangNum = 0;       // 0 Japanese, any other number English
    int StyleNum = 0;
    bool common_ConfigFlg = true; // the exit-time write may run
};

SharedState &sharedState();
