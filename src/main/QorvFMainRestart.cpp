// The restart that makes a new style or language take effect, the style and
// language actions that end in it, the help actions and the About box, whose
// settings switch may restart too.
#include "main/QorvFMain.h"

#include "ui_QorvFMain.h"

#include "about/About.h"
#include "droppanel/FPnl.h"
#include "droppanel/core/DropDispatcher.h"
#include "main/MainAboutHost.h"
#include "main/ActionBinding.h"
#include "main/RestartScript.h"
#include "settings/LanguageOverride.h"
#include "settings/ProfileFile.h"
#include "platform/Notifier.h"

#include <QSystemTrayIcon>

void TFrmQorvMain::bindRestartActions()
{
    QAction *const themes[] = {ui->Theme0, ui->Theme1, ui->Theme2, ui->Theme3, ui->Theme4};
    for (int n = 0; n < 5; ++n)
        bindAction(themes[n], [this, n] { guarded([this, n] { ThemeExecute(n); }); });
    bindAction(ui->Lang0, [this] { guarded([this] { LangExecute(0); }); });
    bindAction(ui->Lang1, [this] { guarded([this] { LangExecute(1); }); });
    for (QAction *help : {ui->Hcontents, ui->Action1})
        bindAction(help, [this] { guarded([this] { HelpExecute(); }); });
    bindAction(ui->About, [this] { guarded([this] { AboutExecute(); }); });
}

void TFrmQorvMain::AboutExecute()
{
    ShowAboutBox(*m_aboutHost, m_notifier, m_fileSystem, this);
}

// The style applies at the next start. The hiding writes it (an error there
// keeps the program running); the sequence runs also for the style in use.
void TFrmQorvMain::ThemeExecute(int styleNum)
{
    m_notifier.notice(
        langText(LangNum, QStringLiteral("スタイル変更を有効にするためプログラムを再起動します"),
                 QStringLiteral("Restart the program for style changes to take effect")));
    StyleNum = styleNum;
    publishSharedState();
    ModeChgFlg = true;
    NormalFrmExecute();
    ARestart();
}

// The lists are saved under the names of the language being left, where they
// were read from, and the message is in that language. From then on no write
// of this run saves a list: the names would be the new language's.
void TFrmQorvMain::LangExecute(int langNum)
{
    if (LangNum == langNum)
        return;
    const bool toEnglish = langNum == 1;
    LanguageOverride store(m_languageStorePath.isEmpty() ? LanguageOverride::defaultStorePath()
                                                         : m_languageStorePath);
    // A store that cannot be opened is passed over; a refused value stops here.
    store.write(m_executablePath,
                toEnglish ? LanguageOverride::English : LanguageOverride::Japanese);
    LangNum = langNum;
    publishSharedState();
    m_notifier.notice(
        toEnglish ? QStringLiteral("言語変更を有効にするためプログラムを再起動します")
                  : QStringLiteral("Restart the program for the language change to take effect"));
    const int leaving = toEnglish ? 0 : 1;
    saveListLeavingLanguage(ListFiles::Kind::Footer, leaving);
    saveListLeavingLanguage(ListFiles::Kind::CustomText, leaving);
    m_trayIcon->setToolTip(toEnglish ? QStringLiteral("FileName/Velmora.")
                                     : QStringLiteral("ファイル名/ヴェルモラ"));
    ModeChgFlg = true;
    NormalFrmExecute();
    ARestart();
}

// A list that cannot be saved ends the switch with an error; the new language
// is already stored and takes effect at the next start.
void TFrmQorvMain::saveListLeavingLanguage(ListFiles::Kind kind, int langNum)
{
    const QString path = ListFiles::filePath(MyAppDataPath, kind, langNum);
    const bool saved = !m_listSaveGuard.maySave(kind) || ListFiles::save(path, listEntries(kind));
    LangChg = true;
    if (!saved)
        throw ProfileWriteError(path);
}

void TFrmQorvMain::HelpExecute()
{
    m_helpViewer->open(HelpFilePath);
}

// The next instance is started directly, not through the script, and only
// after this one has let go of the single-instance lock; without a script,
// as where the shell would find none, there is no restart.
void TFrmQorvMain::ARestart()
{
    // This instance is ending: no window of it has to stay reachable, and
    // no drop waiting in it starts once the next instance runs.
    m_closed = true;
    m_drops->close();
    const bool scriptWritten = RestartScript::write(MyAppDataPath, m_executablePath);
    m_pump.processEvents();
    // An open panel writes its placement as it closes: now, before the next
    // instance reads the settings, and not at this one's end.
    if (FPnlFrm)
        closePanel();
    if (scriptWritten) {
        m_processControl->releaseInstance();
        m_processControl->startDetached(m_executablePath, MyAppDataPath);
    }
    m_pump.processEvents();
    m_processControl->exitApplication();
}
