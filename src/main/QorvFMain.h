#pragma once

#include "droppanel/core/PanelColorList.h"
#include "main/HelpViewer.h"
#include "main/PanelDialogs.h"
#include "main/ProcessControl.h"
#include "engine/EngineHost.h"
#include "settings/FilesNotRead.h"
#include "settings/ListFiles.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/ExtensionRegistry.h"
#include "platform/FileSystem.h"

#include <QDeadlineTimer>
#include <QFont>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TFrmQorvMain;
}
class DropDispatcher;
class DropPanelHost;
class FrameReports;
class MainAboutHost;
class MainPanelHost;
class Notifier;
class SettingsFile;
enum class SettingKey;
class QCheckBox;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class RadioGroup;
class RenameEngine;

// The settings window: it holds every setting in its controls, reads them from
// the settings file at creation and writes them back, and owns the program's
// actions and the renaming engine. Its controls carry the names of the
// window layout (ui->QorCmbBx1, ui->FldChkBx7, ui->FDropWShow ...) and are
// reachable from the drop panel and the other windows.
class TFrmQorvMain : public QMainWindow, public EngineHost
{
    Q_OBJECT

public:
    struct Setup
    {
        QString executablePath;    // decides the settings file and the language override's key
        QString languageStorePath; // the language override's store
        // The outside world, owned by the caller and outliving the window.
        Notifier *notifier = nullptr;
        Clock *clock = nullptr;
        FileSystem *fileSystem = nullptr;
        ExtensionRegistry *registry = nullptr;
    };

    // Runs the whole creation (settings folder, reading pass, style, language,
    // start decision) before it returns; FrmQorvMain points here from the start.
    explicit TFrmQorvMain(const Setup &setup, QWidget *parent = nullptr);
    ~TFrmQorvMain() override;

    Ui::TFrmQorvMain *const ui;

    // Footer slot 1..5: QorCmbBxN and its side button BitBtnN.
    QComboBox *slotCombo(int slot) const;
    QPushButton *sideButton(int slot) const;
    // RadioGroup1 (deletion class), RadioGroup2 and RadioGroup3 (separators).
    RadioGroup &radioGroup(int n) const;
    // StatusBar1's panels 0 and 1.
    QLabel *statusPanel(int index) const;
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    // Whether a control of the three pages shows its hint: the pages show
    // hints in English only; controls laid out to keep theirs always do.
    bool showsHint(const QObject *control) const;
    RenameEngine &engine() const { return *m_engine; }
    const ExtensionRegistry &extensionRegistry() const { return m_registry; }
    // What the drop panel reads and runs here.
    DropPanelHost &panelHost() const;
    // The font and colour dialogs of the panel's look; tests answer them.
    void setPanelDialogs(PanelDialogs *dialogs) { m_panelDialogs = dialogs; }
    Notifier &notifier() const { return m_notifier; }
    // Keeps list files that could not be read from being overwritten; the
    // list editors note each change the user makes.
    ListFiles::SaveGuard &listSaveGuard() { return m_listSaveGuard; }

    // After the creation, what the program block decides: a start in the
    // notification area keeps the window hidden (minimized; with no tray to
    // return from, an ordinary minimized window), otherwise it is shown.
    void showAtStart(bool trayAvailable);

    // What a later start looks for: "Velmora" while the application window
    // carries the title (the settings window not shown through NormalFrm, or
    // minimized with no tray to come back from).
    QString applicationWindowTitle() const;
    // A later start found us: restore a minimized window, show a hidden one
    // when there is no tray, else bring it forward.
    void restoreOrRaise();

    // The actions' handlers.
    // Opens a closed drop panel or closes an open one; false when the action
    // is disabled and did nothing.
    bool FDropWShowExecute();
    void NormalFrmExecute();
    void StayONTopExecute();
    void FrmSizeableExecute();
    void FrmTPModeExecute();
    void BkupModeExecute();
    void SetDropFrmPanelColorExecute();

    // The drop panel's controls on the third page.
    void Button4Click(); // the show action's toggle, opening the panel at (100, 100)
    void TrackBar1Change();
    void JvFullColorGroup1Change();
    void Button2Click();  // change the selected colour
    void Button46Click(); // move it left
    void Button47Click(); // move it right
    void Button48Click(); // default colours
    void Button1Click();  // panel font
    void FontDialog1Apply(const PanelFontChoice &choice);
    // Any area enable box: an open panel closes.
    void FldChkBxClick();
    // The displays changed: an open panel goes back to its remembered left
    // edge or in from the right edge.
    void JvComputerInfoEx1DisplayChange();

    // The footer list editor and the five footer slots of the first page.
    void Edit1Change();
    void Edit1KeyPress(QChar &key); // key 13 is Enter; set to 0 it is swallowed
    void ListBox1Click();
    void ListBox1Enter();
    void Button18Click(); // add
    void Button20Click(); // delete
    void Button19Click(); // clear
    void Button3Click();  // up
    void Button8Click();  // down
    void QorCmbBxChange(int slot);
    void SideButtonClick(int slot); // BitBtn1 to BitBtn5
    void BitBtnClick(int slot);     // the specific-date buttons BitBtn6 to BitBtn10
    void CalendarSwitch(int slot);
    void JvMonthCalendar1Click();
    void Button6Click();
    void BitBtnResetClick(int slot); // the Undo buttons BitBtn11 to BitBtn15
    // The slot the calendar writes into: the last specific-date or Undo
    // button pressed; 0 before the first.
    int calendarSlot() const { return CalendarSlot; }

    // The text-footer page's recent lists and the option controls.
    void FtCmbBx2CloseUp();
    void FtCmbBx2DblClick();
    void FtCmbBx2KeyPress(QChar &key);
    void SpFtCmbBx1Change();
    void SpFtCmbBx1CloseUp();
    void SpFtCmbBx1DblClick();
    void SpFtCmbBx1KeyPress(QChar &key);
    void SetDelCharCount();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void JvCheckBox1Click();
    void JvCheckBox3Click();
    void JvCheckBox7Click();
    // Every option box that only marks the settings as changed.
    void JvCheckBoxClick();
    void ComboBox1Change();
    void Panel5MouseLeave();

    // A minimize of the shown settings window leaves only the notification
    // area's icon; where there is no notification area it is an ordinary
    // minimize. Tests choose the answer; the default asks the system.
    void setTrayAvailability(std::function<bool()> available)
    {
        m_trayAvailable = std::move(available);
    }
    // Closing the main window: with the settings window and the drop panel
    // both shown, asks whether to end the program or only hide the window.
    void FormCloseQuery(bool &CanClose);

    // The style, language and help actions of the menu bar. Theme0..Theme4
    // run ThemeExecute(0..4), Lang0 and Lang1 LangExecute(0 and 1).
    void ThemeExecute(int styleNum);
    void LangExecute(int langNum);
    // Hcontents and Action1: the desktop's viewer is told no page, so the
    // table of contents and the keyword index both open the help file.
    void HelpExecute();
    // About: a fresh About box, shown modally, released when it closes.
    void AboutExecute();
    // Writes "start.bat", starts the next instance and ends this one at once,
    // without the exit question and the exit-time write: what must survive is
    // written before. Callers do nothing after it.
    void ARestart();
    // What a restart and the help actions reach outside the program; tests
    // record them.
    void setProcessControl(ProcessControl *control) { m_processControl = control; }
    void setHelpViewer(HelpViewer *viewer) { m_helpViewer = viewer; }

    // Writes one action's check mark at once: 1 StayONTop, 2 FrmSizeable,
    // 3 FrmTPMode, 4 BkupMode. A refused write is reported.
    void SaveActionFlag(int N);
    // The exit-time write of every setting and the three lists. False when
    // the settings file refused the write (after its error box).
    bool FormClose();
    // The desktop session ends the program (programEnds) or only asks it to
    // save: the exit-time write, and once the program ends, no waiting drop
    // starts.
    void sessionEnds(bool programEnds);

    // Runs a handler so that no exception reaches the event loop: a failure
    // is shown in the error box and ends the handler.
    void guarded(const std::function<void()> &handler);

    // EngineHost
    QString slotEntry(int slot) const override;
    QString slotSideCaption(int slot) const override;
    QString dlmtStrL() const override { return DlmtStrL; }
    QString dlmtStrR() const override { return DlmtStrR; }
    bool isChecked(Box box) const override;
    bool ftRMode() const override { return FtRMode; }
    int langNum() const override { return LangNum; }
    int sMag() const override { return S_Mag; }
    QString ftCmbBx1Text() const override;
    int radioGroup1Index() const override;
    QString spFtCmbBx1Text() const override;
    QStringList listBox1Items() const override;
    void filePropertyCheck(const QString &path) override;

    // Where the settings live, and whether the exit-time write may run; the
    // setters keep sharedState() current for the other windows.
    const QString &iniFilePath() const { return IniFilePath; }
    const QString &myAppDataPath() const { return MyAppDataPath; }
    void setSettingsPaths(const QString &myAppDataPath, const QString &iniFilePath);
    bool commonConfigFlg() const { return common_ConfigFlg; }
    void setCommonConfigFlg(bool flag);
    int styleNum() const { return StyleNum; }
    const QString &executablePath() const { return m_executablePath; }
    const QString &helpFilePath() const { return HelpFilePath; }
    bool lrMode() const { return LRMode; }
    quint8 fontAT() const { return FontAT; }
    quint16 enabledAreaMask() const { return EnabledAreaMask; }
    int ftrBkStrNum() const { return FTRBk_StrNum; }
    // The drop panel's font (FontDialog1) and its colour (ColorBox1).
    const QFont &panelFont() const { return FontDialog1Font; }
    quint32 panelFontColor() const { return ColorBox1Color; }

    // The settings-changed flag, the language switch's mark and the position
    // of the current custom text: the handlers of every page set them.
    bool ModeChgFlg = false;
    bool LangChg = false;
    int FTR_StrNum = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class WriteScope { Exit, Hide };

    void publishSharedState() const;

    QString IniFilePath;
    QString MyAppDataPath;
    QString AppPath;
    int LangNum = 0;
    int StyleNum = 0;
    bool common_ConfigFlg = true;
    QString HelpFilePath;
    bool FirstTimeFlg = true;
    int S_Mag = 1;
    bool LRMode = false;
    bool FtRMode = true;
    quint8 FontAT = 0;
    QString DlmtStrL;
    QString DlmtStrR;
    quint16 EnabledAreaMask = 0;
    int ButtonSize = 1;
    int CmdMode = 1;
    int FTRBk_StrNum = 0;
    int CalendarSlot = 0;
    QFont FontDialog1Font;
    quint32 ColorBox1Color = 0;
    // True while the settings window, shown through NormalFrm, owns the
    // taskbar button; the application window then carries no title.
    bool MainFormOnTaskBar = false;

    void FormCreate();
    void resolveSettingsFolder();
    void readSettings();
    void readFooterList();
    void readCustomTextList();
    void readAddingList();
    ListFiles::LoadResult loadList(ListFiles::Kind kind);
    void userChangedList(ListFiles::Kind kind);
    void ReadLocaleReg(int &langNum) const;
    void applyStoredStyleFirst();
    void applyStyle();
    void applyLanguage();
    void applySlotRules();
    void applyScreenScaling();
    void scrollPages();
    // The window's place and height within the usable area of its screen,
    // its frame counted, for the size wanted (its own where none is given).
    void fitIntoScreen(const QMargins &frame, const std::optional<QSize> &wanted = std::nullopt);
    QMargins frameMarginsNow() const;
    QMargins reportedFrame() const;
    void fitBeforeMapping();
    void fitAsFramed();
    void applyFonts();
    void applyPanelFontStyle();
    void setContainerHints(bool shown);
    void setStayOnTop(bool onTop);
    void bindActions();
    void bindPanelControls();
    void buildTrayMenu();
    void bindRestartActions();
    void MinimizeToTray();
    bool trayAvailable() const;
    void keepReachable();
    void saveListLeavingLanguage(ListFiles::Kind kind, int langNum);
    void bindFooterListControls();
    void bindTextFooterControls();
    // Closes an open drop panel and clears the show action; true when one was open.
    bool closeOpenPanel();
    // An open panel is closed and a new one opened from the current settings.
    void closeAndReopenPanel();
    void setCustomTextCaption();
    void mirrorBackupBox(QCheckBox *clicked, QCheckBox *other);
    void watchDisplayChanges();
    enum class PanelOrigin { Stored, Fixed };
    void togglePanel(PanelOrigin origin);
    void closePanel();
    void applyPanelWindowStyle();
    void showPanelColors();
    void placeOnFirstShowing();
    void noteWhetherSizeStored();
    std::optional<QSize> sizeForThePages(const QMargins &frame) const;
    // Sets every key of the scope and commits them in one write.
    void writeSettings(SettingsFile &ini, WriteScope scope) const;
    void commitSettings(SettingsFile &ini) const;
    QList<std::pair<QCheckBox *, SettingKey>> areaBoxes() const;
    // The list of kind as the session holds it.
    QStringList listEntries(ListFiles::Kind kind) const;
    void saveList(ListFiles::Kind kind);
    static QStringList itemsOf(const QComboBox *combo);
    // The calendar panel's month view, made the first time it is shown.
    QCalendarWidget *calendar();

    Notifier &m_notifier;
    QString m_executablePath;
    QString m_languageStorePath;
    Clock &m_clock;
    QtEventPump m_pump;
    ExtensionRegistry &m_registry;
    FileSystem &m_fileSystem;
    std::unique_ptr<RenameEngine> m_engine;
    RadioGroup *m_radioGroups[3] = {};
    QLabel *m_statusPanels[2] = {};
    QCalendarWidget *m_calendar = nullptr;
    QSystemTrayIcon *m_trayIcon = nullptr;
    ListFiles::SaveGuard m_listSaveGuard;
    // Found at start but not read; said once the creation has read everything.
    FilesNotRead m_filesNotRead;
    // The exit question was answered Yes: the panel closes with the program.
    bool m_panelClosesAtExit = false;
    std::unique_ptr<MainPanelHost> m_panelHost;
    // The one queue of drops, whichever panel took them.
    std::shared_ptr<DropDispatcher> m_drops;
    std::unique_ptr<MainAboutHost> m_aboutHost;
    PanelColorList m_panelColors;
    QtPanelDialogs m_ownPanelDialogs{this};
    PanelDialogs *m_panelDialogs = &m_ownPanelDialogs;
    bool m_containerHints = true;
    std::function<bool()> m_trayAvailable;
    // The program block's minimize at start is no minimize command.
    bool m_minimizingAtStart = false;
    // A window-flag change hides and re-shows the window on its own.
    bool m_changingFlags = false;
    // Closed for good: the program is ending.
    bool m_closed = false;
    int m_designedMinimumHeight = 0;
    FrameReports *m_frameReports = nullptr;
    // A showing still to be fitted once the window manager reports its frame.
    bool m_fitPending = false;
    // After that fit, the window manager's reports of the moment are fitted
    // too: the place it maps the window at may come after the exposure.
    QDeadlineTimer m_fitSettling{0};
    // No stored size: the first showing grows to what the pages need, until
    // it is fitted with the frame the window manager reports.
    bool m_growToThePages = false;
    SystemProcessControl m_ownProcessControl;
    ProcessControl *m_processControl = &m_ownProcessControl;
    DesktopHelpViewer m_ownHelpViewer;
    HelpViewer *m_helpViewer = &m_ownHelpViewer;
};

// The one settings window, from before its creation runs to the program's end.
extern TFrmQorvMain *FrmQorvMain;
