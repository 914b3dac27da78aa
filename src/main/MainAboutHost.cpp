#include "main/MainAboutHost.h"

#include "main/QorvFMain.h"
#include "settings/SettingsFile.h"

int MainAboutHost::langNum() const
{
    return m_window.langNum();
}

int MainAboutHost::styleNum() const
{
    return m_window.styleNum();
}

QString MainAboutHost::executablePath() const
{
    return m_window.executablePath();
}

QString MainAboutHost::settingsFolder() const
{
    return m_window.myAppDataPath();
}

QString MainAboutHost::settingsFilePath() const
{
    return m_window.iniFilePath();
}

void MainAboutHost::setSettingsPaths(const QString &myAppDataPath, const QString &iniFilePath)
{
    m_window.setSettingsPaths(myAppDataPath, iniFilePath);
}

bool MainAboutHost::commonConfigFlg() const
{
    return m_window.commonConfigFlg();
}

void MainAboutHost::setCommonConfigFlg(bool flag)
{
    m_window.setCommonConfigFlg(flag);
}

// The new start reads the adopted common settings as they are: nothing of
// this run may reach them, not the panel's placement as it closes either.
void MainAboutHost::restart()
{
    SettingsFile::setWritingStopped(true);
    m_window.ARestart();
}
