#include "about/core/SettingsSwitch.h"

#include "about/core/AboutHost.h"
#include "about/core/FolderFiles.h"
#include "engine/LongPathRetry.h"
#include "settings/SettingsLocation.h"
#include "platform/FileSystem.h"
#include "platform/Notifier.h"

using SettingsLocation::joinPath;

SettingsSwitch::SettingsSwitch(AboutHost &host, FileSystem &fs, Notifier &notifier)
    : m_host(host)
    , m_fs(fs)
    , m_notifier(notifier)
{
}

void SettingsSwitch::ChkConfigMode()
{
    m_CMyAppDataPath = SettingsLocation::individualFolder();
    m_CNum = m_fs.directoryExists(m_CMyAppDataPath) ? OfferCommon : OfferIndividual;
}

QString SettingsSwitch::caption() const
{
    return m_CNum == OfferCommon ? QStringLiteral("共通設定にする") : QStringLiteral("個別設定にする");
}

void SettingsSwitch::Button1Click()
{
    bool answered = true;
    switch (m_CNum) {
    case OfferIndividual:
        // Nothing of this switch is reported: it either takes effect or
        // leaves the settings where they were.
        try {
            answered = switchToIndividual();
        } catch (...) {
        }
        break;
    case OfferCommon:
        answered = switchToCommon();
        break;
    default:
        break;
    }
    // A question closed unanswered leaves even the offer as it was.
    if (answered)
        ChkConfigMode();
}

bool SettingsSwitch::switchToIndividual()
{
    QString source = SettingsLocation::commonFolder();
    if (m_fs.directoryExists(source)) {
        const Notifier::Answer answer = m_notifier.askOrClose(
            langText(m_host.langNum(), QStringLiteral("共通設定からコピーしますか？「No」のときは初期設定になります"),
                     QStringLiteral("Copy from common settings? If [No], the default setting will be used.")));
        if (answer == Notifier::Answer::Closed)
            return false;
        if (answer == Notifier::Answer::No)
            source = defaultSettingsFolder();
    } else {
        source = defaultSettingsFolder();
    }

    if (!m_fs.forceDirectories(m_CMyAppDataPath))
        return true;
    // Files already in the individual folder are kept.
    if (!FolderFiles::copy(m_fs, source, m_CMyAppDataPath, FolderFiles::Existing::Keep).sourceListed)
        return true;

    if (m_fs.directoryExists(m_CMyAppDataPath)) {
        m_host.setSettingsPaths(m_CMyAppDataPath, joinPath(m_CMyAppDataPath, iniFileName()));
    } else {
        const QString appPath = SettingsLocation::appPath(m_host.executablePath());
        m_host.setSettingsPaths(appPath, appPath + iniFileName());
    }
    return true;
}

bool SettingsSwitch::switchToCommon()
{
    const QString common = SettingsLocation::commonFolder();
    bool settingsKept = true;
    if (m_fs.directoryExists(common)) {
        const Notifier::Answer answer = m_notifier.askOrClose(
            langText(m_host.langNum(), QStringLiteral("現在の設定を共通設定にコピーしますか？「No」のときは、すでにある共通設定になります"),
                     QStringLiteral("Do you want to copy the current settings to common settings? If [No], the existing common settings will be used.")),
            true);
        if (answer == Notifier::Answer::Closed)
            return false;
        if (answer == Notifier::Answer::Yes) {
            // The individual folder goes next: it may only go once its
            // settings are all in the common folder.
            settingsKept = FolderFiles::copy(m_fs, m_CMyAppDataPath, common, FolderFiles::Existing::Replace).allCopied;
            m_host.setCommonConfigFlg(true);
        } else {
            m_host.setCommonConfigFlg(false);
        }
    }

    if (settingsKept && deleteIndividualFolder()) {
        if (m_fs.directoryExists(common)) {
            m_host.setSettingsPaths(common, joinPath(common, iniFileName()));
        } else {
            const QString fallback = SettingsLocation::appPath(m_host.executablePath()) + QStringLiteral("config");
            m_host.setSettingsPaths(fallback, joinPath(fallback, iniFileName()));
        }
    } else {
        // The settings stay where they are.
        m_notifier.error(langText(m_host.langNum(), QStringLiteral("フォルダーが残されています"),
                                  QStringLiteral("folder left behind")));
    }

    if (!m_host.commonConfigFlg()) {
        m_notifier.notice(langText(m_host.langNum(), QStringLiteral("プログラムを再起動します"),
                                   QStringLiteral("restart the program")));
        try {
            m_host.restart();
        } catch (...) {
        }
    }
    return true;
}

bool SettingsSwitch::deleteIndividualFolder()
{
    // The delete passes over what it cannot remove: a folder still there has
    // not been deleted, and the next start would read it.
    return Retried::deleteTree(m_fs, m_CMyAppDataPath) && !m_fs.directoryExists(m_CMyAppDataPath);
}

// The default settings that come with the installation.
QString SettingsSwitch::defaultSettingsFolder() const
{
    return SettingsLocation::appPath(m_host.executablePath()) + QStringLiteral("Config/");
}

QString SettingsSwitch::iniFileName() const
{
    return SettingsLocation::iniFileName(m_host.executablePath());
}
