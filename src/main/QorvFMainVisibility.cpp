// The settings window's ways out of sight and out of the program: the menu of
// the notification-area icon (also the window's own context menu), a minimize
// into the notification area, the question when the window is closed and
// the desktop session ending the program.
#include "main/QorvFMain.h"

#include "ui_QorvFMain.h"

#include "droppanel/FPnl.h"
#include "droppanel/core/DropDispatcher.h"
#include "main/ActionBinding.h"
#include "platform/Notifier.h"

#include <QCloseEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

void TFrmQorvMain::buildTrayMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupActionBar3"));
    struct Item
    {
        const char *name;
        QString caption;
        QAction *runs; // none: a separator
    };
    const Item items[] = {
        {"N3", tr("常に手前に表示(&T)"), ui->StayONTop},
        {"WindowW1", tr("Dropパネル 移動/サイズ変更 (&W)"), ui->FrmSizeable},
        {"N2", QString(), nullptr},
        {"DropBox1", tr("Dropパネル 表示 (&D)"), ui->FDropWShow},
        {"MenuItem1", tr("設定画面 表示 (&S)"), ui->NormalFrm},
        {"MenuItem2", QString(), nullptr},
        {"P1", tr("透過表示モード(&P)"), ui->FrmTPMode},
        {"B1", tr("バックアップモード(&B)"), ui->BkupMode},
        {"MenuItem7", tr("終了 (&X)"), ui->PrgExit},
    };
    for (const Item &item : items) {
        QAction *entry = item.runs ? new QAction(item.caption, menu) : menu->addSeparator();
        entry->setObjectName(QLatin1String(item.name));
        if (item.runs) {
            mirrorAction(entry, item.runs);
            menu->addAction(entry);
        }
    }
    m_trayIcon->setContextMenu(menu);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &pos) { menu->popup(mapToGlobal(pos)); });
}

// A minimize command on the shown settings window. Without a notification
// area there would be no way back from the hidden window: the minimize then
// stays an ordinary one.
void TFrmQorvMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_minimizingAtStart || !isVisible())
        return;
    const bool wasMinimized =
        static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized;
    // Back from a minimize: fitted again once the window manager has framed it.
    if (wasMinimized && !isMinimized())
        m_fitPending = true;
    if (wasMinimized || !isMinimized())
        return;
    if (trayAvailable())
        guarded([this] { MinimizeToTray(); });
}

// Leaves only the icon: the panel closes, the window goes. The taskbar owner
// stays the settings window, so a later start does not find this one while
// the icon leads back; nothing is written.
void TFrmQorvMain::MinimizeToTray()
{
    if (FPnlFrm)
        closePanel();
    ui->NormalFrm->setChecked(false);
    // Hidden once the minimize has gone through: some window managers restore
    // a window hidden in the middle of its own minimize wrongly.
    QTimer::singleShot(0, this, [this] {
        if (isMinimized() && !ui->NormalFrm->isChecked())
            hide();
    });
}

void TFrmQorvMain::FormCloseQuery(bool &CanClose)
{
    if (!common_ConfigFlg || !FPnlFrm || !ui->NormalFrm->isChecked()) {
        CanClose = true;
        return;
    }
    const QString question = langText(
        LangNum,
        QStringLiteral(
            "プログラムを終了しますか？\r\nはい(Y):プログラムの終了 / いいえ(N):設定画面を閉じる"),
        QStringLiteral(
            "Do you want to exit the program?\r\nYes(Y):Exiting the program / No(N):Close the Window"));
    switch (m_notifier.ask(question, false)) {
    case Notifier::Answer::Yes:
        // The panel closes once the exit-time write has gone through: a
        // write that fails keeps the program as it was, with one box and no
        // further ones from the panel's own writes.
        m_panelClosesAtExit = true;
        CanClose = true;
        break;
    case Notifier::Answer::No:
        CanClose = false;
        // As the settings button does: hidden with the marked changes written.
        ui->NormalFrm->trigger();
        break;
    case Notifier::Answer::NoAnswer:
        // Escape or a closed box: the window stays as it is.
        CanClose = false;
        break;
    }
}

// Closing the main window ends the program, after the exit-time write. A
// settings file that refuses the write keeps the program open: ending would
// drop every change of the session. Once it ends, no waiting drop starts: the
// close may come while a drop lets events through.
void TFrmQorvMain::closeEvent(QCloseEvent *event)
{
    bool canClose = false;
    m_panelClosesAtExit = false;
    guarded([this, &canClose] { FormCloseQuery(canClose); });
    if (!canClose || !FormClose()) {
        event->ignore();
        return;
    }
    if (m_panelClosesAtExit)
        closePanel();
    m_drops->close();
    m_closed = true;
    event->accept();
    // exit(), not quit(): a quit request stands for the session ending.
    QCoreApplication::exit(0);
}

void TFrmQorvMain::sessionEnds(bool programEnds)
{
    FormClose();
    if (programEnds)
        m_drops->close();
}
