#pragma once

#include <QString>

// What the About box reads from and changes in the settings window. The
// settings window implements it; tests use a fake.
class AboutHost
{
public:
    virtual ~AboutHost() = default;

    virtual int langNum() const = 0;  // 0 Japanese, any other number English
    virtual int styleNum() const = 0; // the visual style in use, 0 to 4
    // The running executable's full path: the program folder and the settings
    // file's name follow from it.
    virtual QString executablePath() const = 0;

    // The settings folder (MyAppDataPath) and the settings file (IniFilePath)
    // in use.
    virtual QString settingsFolder() const = 0;
    virtual QString settingsFilePath() const = 0;
    // Points the settings folder (MyAppDataPath) and the settings file
    // (IniFilePath) elsewhere; every later write goes there. The settings
    // window publishes the change to the other windows.
    virtual void setSettingsPaths(const QString &myAppDataPath, const QString &iniFilePath) = 0;

    // common_ConfigFlg: whether the exit-time write may run.
    virtual bool commonConfigFlg() const = 0;
    virtual void setCommonConfigFlg(bool flag) = 0;

    // ARestart: starts the program anew and ends this instance without
    // writing anything.
    virtual void restart() = 0;
};
