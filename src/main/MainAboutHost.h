#pragma once

#include "about/core/AboutHost.h"

class TFrmQorvMain;

// The settings window as the About box sees it: its language, style, paths
// and restart.
class MainAboutHost : public AboutHost
{
public:
    explicit MainAboutHost(TFrmQorvMain &window)
        : m_window(window)
    {}

    int langNum() const override;
    int styleNum() const override;
    QString executablePath() const override;
    QString settingsFolder() const override;
    QString settingsFilePath() const override;
    void setSettingsPaths(const QString &myAppDataPath, const QString &iniFilePath) override;
    bool commonConfigFlg() const override;
    void setCommonConfigFlg(bool flag) override;
    void restart() override;

private:
    TFrmQorvMain &m_window;
};
