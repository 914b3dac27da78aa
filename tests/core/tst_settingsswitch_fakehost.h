/*
 * Stands in for the settings window behind AboutHost, so tests can set the language, style, paths
 * and shared-settings flag as plain public fields and read back what the About box changed. Each
 * setter can also be made to throw.
 */
#pragma once

#include "about/core/AboutHost.h"

#include <stdexcept>

// The settings window as the About box sees it: the fields it reads and
// writes, and a restart that is only counted.
class FakeAboutHost : public AboutHost
{
public:
    int langNum() const override { return LangNum; }
    int styleNum() const override { return StyleNum; }
    QString executablePath() const override { return ExePath; }
    QString settingsFolder() const override { return MyAppDataPath; }
    QString settingsFilePath() const override { return IniFilePath; }
    // Throws before assigning, so a refused call leaves both paths as they were.
    void setSettingsPaths(const QString &myAppDataPath, const QString &iniFilePath) override
    {
        if (settingsPathsThrow)
            throw std::runtime_error("settings paths refused");
        MyAppDataPath = myAppDataPath;
        IniFilePath = iniFilePath;
    }
    bool commonConfigFlg() const override { return common_ConfigFlg; }
    void setCommonConfigFlg(bool flag) override { common_ConfigFlg = flag; }
    void restart() override
    {
        // Counted before the throw, so a failing restart still shows as attempted.
        ++restarts;
        if (restartThrows)
            throw std::runtime_error("restart failed");
    }

    int LangNum = 0;
    int StyleNum = 0;
    QString ExePath;
    QString MyAppDataPath;
    QString IniFilePath;
    bool common_ConfigFlg = true;
    int restarts = 0;
    bool restartThrows = false;
    bool settingsPathsThrow = false;
};
