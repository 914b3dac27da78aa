#pragma once

#include <QString>

class AboutHost;
class FileSystem;
class Notifier;

// The About box's switch between the individual settings folder (per user)
// and the common one (all users). The button always offers the arrangement
// that is not in use; the individual folder's existence decides which that is.
class SettingsSwitch
{
public:
    enum Offer {
        NotChecked = 0,
        OfferIndividual = 1, // no individual folder yet
        OfferCommon = 2,     // the individual folder exists
    };

    SettingsSwitch(AboutHost &host, FileSystem &fs, Notifier &notifier);

    // ChkConfigMode: looks at the individual folder again.
    void ChkConfigMode();
    int CNum() const { return m_CNum; }
    // The individual settings folder, as the last check found it.
    QString CMyAppDataPath() const { return m_CMyAppDataPath; }
    // The button's caption for the current offer (the same in both languages).
    QString caption() const;

    // The button's click: switches to the offered arrangement.
    void Button1Click();

private:
    // Both answer false when the user closed the question without answering.
    bool switchToIndividual();
    bool switchToCommon();
    // Copies the settings file and the list files in use into the individual
    // folder, keeping any file already there.
    void copySettingsInUse();
    // Copies the individual folder's files into the common folder, made when
    // missing; a failure is told, naming the folder, and changes nothing else.
    bool copyIntoCommon(const QString &common);
    // Removes the individual folder in one step: true when it is gone, false
    // with the folder as it was.
    bool leaveIndividualFolder();
    QString asideName() const;
    QString defaultSettingsFolder() const;
    QString iniFileName() const;

    AboutHost &m_host;
    FileSystem &m_fs;
    Notifier &m_notifier;
    QString m_CMyAppDataPath;
    int m_CNum = NotChecked;
};
