#pragma once

#include "FakeEngineHost.h"
#include "RecordingNotifier.h"

#include "droppanel/core/DropDispatcher.h"
#include "droppanel/core/DropPanelHost.h"
#include "engine/RenameEngine.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/ExtensionRegistry.h"
#include "platform/FileSystem.h"

#include <stdexcept>
#include <string>

// The engine did not do the work (or a baseline failed): its figures would mean nothing.
class Failure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The settings window as the drop panel sees it: areas 1 to 5 on, every
// operation run on the engine, nothing else.
class BenchPanelHost : public DropPanelHost
{
public:
    BenchPanelHost(RenameEngine &engine, const FakeEngineHost &settings,
                   const ExtensionRegistry &registry);

    bool isAreaEnabled(int area) const override { return area >= 1 && area <= 5; }
    QString slotText(int slot) const override { return m_settings.slotEntry(slot); }
    QString slotSideCaption(int slot) const override { return m_settings.slotSideCaption(slot); }
    bool slotSideEnabled(int slot) const override { return !ReMoveCheck(slot); }
    QString dlmtStrL() const override { return m_settings.dlmtStrL(); }
    QString dlmtStrR() const override { return m_settings.dlmtStrR(); }
    bool LRMode() const override { return false; }
    bool FtRMode() const override { return m_settings.ftRMode(); }
    QString ftCmbBx1Text() const override { return m_settings.ftCmbBx1Text(); }
    QString ftCmbBx2Text() const override { return QString(); }
    bool isChecked(Box) const override { return false; }
    int footerListCount() const override { return 0; }
    Font panelFont() const override { return {}; }
    quint32 panelColor(int) const override { return 0; }
    QString actionCaption(Action) const override { return QString(); }
    bool isActionChecked(Action) const override { return false; }
    bool isActionEnabled(Action) const override { return true; }
    void runAction(Action) override {}

    bool ChkExtRootReg(const QString &Ext) const override;
    bool ReMoveCheck(int slot) const override;

    void FileNameTrns1(int slot, const QString &path) override
    {
        m_engine.FileNameTrns1(slot, path);
    }
    bool FileNameTrns1R(int slot, const QString &path, bool TilFlg) override;
    void FileNameTrns2(const QString &path) override { m_engine.FileNameTrns2(path); }
    void FileNameTrns3(const QString &FTCmbStr, const QString &path) override
    {
        m_engine.FileNameTrns3(FTCmbStr, path);
    }
    void FilePropertyCheck(const QString &) override {}
    void ClosePropertyWindow() override {}

    // Files whose footer removal found nothing to remove; the bench expects none.
    int missedRemovals = 0;

private:
    RenameEngine &m_engine;
    const FakeEngineHost &m_settings;
    const ExtensionRegistry &m_registry;
};

// A drop as the running program handles it: the MIME database, the system
// clock and the event loop, with the settings window's state fixed. Slot 1
// holds a removal entry, slot 2 a yyyymmdd footer on the right behind "_":
// a drop on area 2 adds today's date, one on area 1 removes it again.
struct DropRig
{
    static constexpr int AddArea = 2;
    static constexpr int RemoveArea = 1;

    explicit DropRig(int copyLimit);

    // Today's footer as the engine writes it, "_yyyymmdd".
    static QByteArray todaysFooter();

    void expectNoNotice() const
    {
        if (!notifier.shown.isEmpty())
            throw Failure("the engine reported: " + notifier.shown.first().text.toStdString());
        if (panel.missedRemovals)
            throw Failure("a drop found no footer to remove on some files");
    }

    FakeEngineHost settings;
    FileSystem fs;
    MimeExtensionRegistry registry;
    SystemClock clock;
    RecordingNotifier notifier;
    QtEventPump pump;
    RenameEngine engine{settings, fs, registry, clock, notifier, pump};
    BenchPanelHost panel{engine, settings, registry};
    DropDispatcher dispatcher{panel, fs, notifier, pump, clock};
};
