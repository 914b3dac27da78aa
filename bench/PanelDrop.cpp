#include "PanelDrop.h"

#include "DropRig.h"

#include "droppanel/FPnl.h"
#include "main/QorvFMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

constexpr int Moves = 20;
constexpr int TimeoutMs = 300000;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
        || file.write(bytes) != bytes.size())
        throw Failure("cannot write the bench's settings");
}

// A drag from another program as the window system hands it over: the list
// is bytes, fetched when asked for, which from another program means sent
// over the X server. (QMimeData::setData would parse a text/uri-list into
// URLs up front, which no drag from outside does.)
class ForeignDragData : public QMimeData
{
public:
    explicit ForeignDragData(QByteArray uriList)
        : m_uriList(std::move(uriList))
    {}
    QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }
    bool hasFormat(const QString &mimeType) const override
    {
        return mimeType == QLatin1String("text/uri-list");
    }

    mutable int fetches = 0; // how often the list was asked for

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType) const override
    {
        if (!hasFormat(mimeType))
            return QVariant();
        ++fetches;
        return QVariant(m_uriList);
    }

private:
    QByteArray m_uriList;
};

} // namespace

PanelDrop::PanelDrop(const QString &root, bool backup)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/etc")));
    const QString settings = root + QStringLiteral("/config/Murenkai/Vantiro");
    writeFile(settings + QStringLiteral("/$uQorv_Name.Txt"), "yyyymmdd\r\nyymmdd\r\n");
    writeFile(settings + QStringLiteral("/Vantiro.ini"),
              "[Condition]\nDBox_Flg=1\nFldChkBx1=1\nQorCmbBx1=0\nDlmtStrRNum=1\nBkupMode_Flg="
                  + QByteArray(backup ? "1" : "0") + "\n[FooterLR]\nFooter1=R\n");
    m_window = std::make_unique<TFrmQorvMain>(TFrmQorvMain::Setup{
        root + QStringLiteral("/app/Vantiro"), root + QStringLiteral("/LocaleOverrides.ini"),
        &m_notifier, &m_clock, &m_fs, &m_registry});
    if (!FPnlFrm)
        throw Failure("the drop panel did not open with the settings window");
}

PanelDrop::~PanelDrop() = default;

void PanelDrop::expectNoNotice() const
{
    if (!m_notifier.shown.isEmpty())
        throw Failure("the program reported: " + m_notifier.shown.first().text.toStdString());
}

PanelDrop::Run PanelDrop::drop(const QByteArray &uriList, const QByteArray &lastTarget)
{
    using Clock = std::chrono::steady_clock;
    const ForeignDragData data(uriList);
    QWindow *window = FPnlFrm->windowHandle();
    const auto *area = FPnlFrm->findChild<QLabel *>(QStringLiteral("JvPanel1"));
    if (!window || !area || !area->isVisible())
        throw Failure("area 1 of the drop panel is not shown");
    const QPoint over = area->mapTo(FPnlFrm, area->rect().center());
    const QPoint beside = over + QPoint(1, 1);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;

    // The 1 ms timer measures how long the loop is kept from running, and
    // looks for the last rename; the drag's events come one per turn of the
    // loop, each posted by the one before, as a window system delivers them.
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    Run run;
    bool dropped = false;
    std::string listFetches; // what went wrong with the list's fetch, if anything
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        const Clock::time_point now = Clock::now();
        run.longestGapMs = std::max(run.longestGapMs,
                                    std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        if (dropped && ::access(lastTarget.constData(), F_OK) == 0) {
            run.seconds = std::chrono::duration<double>(now - start).count();
            ticker.stop();
            loop.quit();
        }
    });
    std::function<void(int)> step = [&](int n) {
        if (n == 0) {
            QDragEnterEvent enter(over, offered, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &enter);
            if (!enter.isAccepted()) {
                loop.quit(); // refused: no rename will come
                return;
            }
        } else if (n <= Moves) {
            QDragMoveEvent move(n % 2 ? beside : over, offered, &data, Qt::LeftButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(window, &move);
        } else {
            // The list crosses once, at the drop: the entry and the moves
            // must not wait for it.
            const int fetchedBefore = data.fetches;
            QDropEvent drop(over, offered, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &drop);
            if (fetchedBefore != 0 || data.fetches != 1) {
                listFetches = "the panel asked for the list " + std::to_string(fetchedBefore)
                    + " times before the drop and " + std::to_string(data.fetches - fetchedBefore)
                    + " at it";
                loop.quit();
                return;
            }
            dropped = true;
            return;
        }
        QMetaObject::invokeMethod(
            &loop, [&step, n] { step(n + 1); }, Qt::QueuedConnection);
    };
    ticker.start();
    step(0);
    QTimer::singleShot(TimeoutMs, &loop, [&] { loop.quit(); });
    loop.exec();
    if (!listFetches.empty())
        throw Failure(listFetches);
    if (run.seconds <= 0)
        throw Failure("the drop did not reach its last file");
    return run;
}
