/*
 * RealDesktop runs a private Xvfb display with openbox or icewm on it, and drives windows from
 * outside through the command-line X tools xdotool, wmctrl, xprop and xwininfo, plus direct xcb
 * connections for the tray check and the frame watch. start() must succeed first, because it sets
 * m_display, which every tool run and every launched program gets through its environment. Nearly
 * every query goes through runTool, which records why it failed in m_failure. Lookups where an
 * empty answer is normal (searchWindows, windowsInside, activeWindow) save and restore m_failure
 * so an earlier reason survives. stopAll tears down programs, the watch connection, the manager
 * and then the server.
 */
#include "RealWindow.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <cstdlib>

namespace {

// A title part as a POSIX extended expression that matches it literally
// (xdotool's pattern language); other characters, UTF-8 ones too, stand for themselves.
QString literalPattern(const QString &text)
{
    // POSIX extended metacharacters, each escaped with a backslash: "a.b (2)" becomes "a\.b
    // \(2\)".
    static const QString special = QStringLiteral(".[]()*+?{}|^$\\");
    QString pattern;
    for (const QChar c : text) {
        if (special.contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

// waitUntil sleeps this long between checks, so a condition that already holds costs at most one
// check and one pause.
constexpr int PollMs = 50;
constexpr int StartTimeoutMs = RealDesktop::DefaultTimeoutMs;

// Each step of a stop gets this long before the process is killed.
constexpr int StopTimeoutMs = 3000;

// A null or already ended process is left alone; politely sends terminate() and falls back to
// kill() only when the process is still there after StopTimeoutMs; the last wait's result is
// ignored.
void stopProcess(QProcess *process, bool politely)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    if (politely) {
        process->terminate();
        if (process->waitForFinished(StopTimeoutMs))
            return;
    }
    process->kill();
    process->waitForFinished(StopTimeoutMs);
}

} // namespace

// Only stores the settings; m_root, the temporary folder, is made with the object, and nothing
// runs until start().
RealDesktop::RealDesktop(const QSize &screen, WindowManager manager)
    : m_screen(screen)
    , m_manager(manager)
{}

RealDesktop::~RealDesktop()
{
    // Stopping here means processes of a test that fails half-way do not outlive the desktop.
    stopAll();
}

QString RealDesktop::configHome() const
{
    // Lies under the temporary folder, so each desktop starts with an empty config home.
    return m_root.path() + QStringLiteral("/config");
}

QString RealDesktop::runtimeDir() const
{
    return m_root.path() + QStringLiteral("/runtime");
}

bool RealDesktop::start()
{
    // Without the temporary folder none of the private folders below can exist, so nothing is
    // started.
    if (!m_root.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return false;
    }
    // All folders exist before any process starts: home for the manager and programs, xdg as
    // XDG_CONFIG_DIRS, runtime as XDG_RUNTIME_DIR.
    QDir().mkpath(configHome());
    QDir().mkpath(m_root.path() + QStringLiteral("/home"));
    QDir().mkpath(m_root.path() + QStringLiteral("/xdg"));
    QDir().mkpath(runtimeDir());
    // Owner-only access (0700), as the XDG base directory rules ask of a runtime folder.
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // On a loaded machine the window manager has, rarely, never taken a fresh display;
    // a second server and manager then come up as usual.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (startServerAndManager())
            return true;
        // stopAll clears a half-started server or manager, so the second attempt begins with
        // neither running.
        stopAll();
    }
    return false;
}

bool RealDesktop::startServerAndManager()
{
    // -displayfd: the server takes the first free display number and writes
    // it to the given descriptor once it accepts connections; here that is
    // its standard output.
    m_server = std::make_unique<QProcess>();
    // Separate channels keep the display number on standard output apart from the messages on
    // standard error, which are read for the failure text.
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    m_server->start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"),
                     QStringLiteral("%1x%2x24").arg(m_screen.width()).arg(m_screen.height()),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // Only proves the process was spawned; whether the server accepts connections is known once it
    // writes its display number.
    if (!m_server->waitForStarted(StartTimeoutMs)) {
        m_failure = QStringLiteral("Xvfb does not start: ") + m_server->errorString();
        return false;
    }
    QByteArray announced;
    // One deadline for the whole loop; each read waits only for its remaining time, so the total
    // stays within StartTimeoutMs.
    const QDeadlineTimer serverDeadline(StartTimeoutMs);
    // Output may come in pieces, so it is gathered until the newline ends the number.
    while (!announced.contains('\n')) {
        if (serverDeadline.hasExpired() || m_server->state() == QProcess::NotRunning
            || !m_server->waitForReadyRead(int(serverDeadline.remainingTime()))) {
            m_failure = QStringLiteral("Xvfb gave no display number: ")
                + QString::fromLocal8Bit(m_server->readAllStandardError());
            return false;
        }
        announced += m_server->readAllStandardOutput();
    }
    // "1\n" is trimmed to "1", giving ":1".
    m_display = QLatin1Char(':') + QString::fromLatin1(announced.trimmed());

    // The manager gets the private home too, but its XDG_CONFIG_HOME is home/.config and not
    // configHome(), the folder the programs get.
    QProcessEnvironment managerEnvironment = QProcessEnvironment::systemEnvironment();
    managerEnvironment.insert(QStringLiteral("DISPLAY"), m_display);
    managerEnvironment.insert(QStringLiteral("HOME"), m_root.path() + QStringLiteral("/home"));
    managerEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                              m_root.path() + QStringLiteral("/home/.config"));
    managerEnvironment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    managerEnvironment.remove(QStringLiteral("SESSION_MANAGER"));
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->setProcessEnvironment(managerEnvironment);
    // The manager's messages reach the test's error output; its standard output goes to the null
    // device.
    m_windowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager->setStandardOutputFile(QProcess::nullDevice());
    const QString manager =
        m_manager == WindowManager::IceWM ? QStringLiteral("icewm") : QStringLiteral("openbox");
    // Openbox gets --sm-disable, so it does not try to register with a session manager; icewm gets
    // no arguments.
    m_windowManager->start(manager,
                           m_manager == WindowManager::IceWM
                               ? QStringList()
                               : QStringList{QStringLiteral("--sm-disable")});
    if (!m_windowManager->waitForStarted(StartTimeoutMs)) {
        m_failure = manager + QStringLiteral(" does not start: ") + m_windowManager->errorString();
        return false;
    }
    // The manager is ready once it announces itself on the root window.
    const bool managing = waitUntil(
        [this] { return runTool(QStringLiteral("wmctrl"), {QStringLiteral("-m")}).has_value(); },
        StartTimeoutMs);
    // The exit code is added only when the manager has already ended; otherwise it still runs
    // without answering.
    if (!managing) {
        m_failure = manager + QStringLiteral(" does not manage the display ") + m_display
            + (m_windowManager->state() == QProcess::NotRunning
                   ? QStringLiteral(" (it ended with %1)").arg(m_windowManager->exitCode())
                   : QString());
        return false;
    }
    // icewm's taskbar takes its strip of the screen a moment later: a
    // program started before would place its windows over it. Under load the
    // work area itself comes later still, and no work area is no strip taken.
    const auto taskbarTakesRoom = [this] {
        // With a 768-pixel screen a work area of 742 rows means the taskbar has its strip; an
        // invalid area means the manager has not published one yet, and polling goes on.
        const QRect area = workArea();
        return area.isValid() && area.height() < m_screen.height();
    };
    // Only icewm has a taskbar here; openbox skips this wait.
    if (m_manager == WindowManager::IceWM && !waitUntil(taskbarTakesRoom, StartTimeoutMs)) {
        m_failure = QStringLiteral("icewm's taskbar takes no room on ") + m_display;
        return false;
    }
    // Polls that failed on the way set m_failure, so a successful start clears it.
    m_failure.clear();
    return true;
}

QProcessEnvironment RealDesktop::environment() const
{
    // The system environment is the base, with everything that ties a program to this desktop
    // overwritten.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // Qt programs use the X platform plugin on this display, even on a host whose session would
    // pick another one.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), m_root.path() + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_root.path() + QStringLiteral("/xdg"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    // A fixed UTF-8 locale, so text the programs read and write does not depend on the host's
    // locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // No desktop session: no session bus (so no tray through it) and no
    // session manager to register with.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("SESSION_MANAGER"));
    // Without WAYLAND_DISPLAY a program cannot reach the host's Wayland session instead of this
    // display.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

QProcess *RealDesktop::launch(const QString &program, const QStringList &arguments,
                              const QStringList &extraEnvironment)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = this->environment();
    // Each entry splits at its first "=": "A=b=c" sets A to "b=c"; an entry without "=" sets its
    // whole text to an empty value.
    for (const QString &variable : extraEnvironment)
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, arguments);
    // A program that fails to start still gets stored and returned, so a caller checks failure()
    // or the process state rather than the pointer.
    if (!process->waitForStarted(StartTimeoutMs))
        m_failure = program + QStringLiteral(" does not start: ") + process->errorString();
    // The pointer stays valid until stopAll clears m_programs.
    m_programs.push_back(std::move(process));
    return m_programs.back().get();
}

bool RealDesktop::waitForExit(QProcess *process, int timeoutMs)
{
    // An already ended process counts as ended; the state check comes first because
    // waitForFinished returns false for a process that is not running.
    if (process->state() == QProcess::NotRunning || process->waitForFinished(timeoutMs))
        return true;
    m_failure = process->program() + QStringLiteral(" still runs after %1 ms").arg(timeoutMs);
    return false;
}

std::optional<QByteArray> RealDesktop::runTool(const QString &tool, const QStringList &arguments,
                                               int timeoutMs)
{
    QProcess process;
    // Tools get only this desktop's DISPLAY added, not the programs' private folders.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForStarted(StartTimeoutMs)) {
        m_failure = tool + QStringLiteral(" does not start: ") + process.errorString();
        return std::nullopt;
    }
    // A hung tool is killed at once, without a terminate first.
    if (!process.waitForFinished(timeoutMs)) {
        stopProcess(&process, false);
        m_failure =
            tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" hung");
        return std::nullopt;
    }
    // A crash or a non-zero exit is a failure, with the tool's error output in the message.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_failure = tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))
            + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return std::nullopt;
    }
    // The raw output, which may be empty.
    return process.readAllStandardOutput();
}

QStringList RealDesktop::windows(const QProcess *process, const QString &titlePart, bool onlyMapped)
{
    // --all: the process and the title must both match (xdotool's default is either).
    QStringList arguments{QStringLiteral("--all")};
    if (onlyMapped)
        arguments << QStringLiteral("--onlyvisible");
    // The pid comes from QProcess and the title is escaped, so "a(b)" matches only that text.
    arguments << QStringLiteral("--pid") << QString::number(process->processId())
              << QStringLiteral("--name") << literalPattern(titlePart);
    return searchWindows(arguments);
}

QStringList RealDesktop::searchWindows(const QStringList &arguments)
{
    // A window destroyed while xdotool walks the window tree (a box just
    // closed) ends the search with an X error, whatever else is on the
    // screen: the search is asked again on the tree as it stands then.
    constexpr int Attempts = 10;
    // Saved so that a search finding nothing, or failing, does not replace the reason an earlier
    // call gave.
    const QString failureBefore = m_failure;
    std::optional<QByteArray> found;
    // Up to ten runs, one right after another; only a failure mentioning "X Error" is retried, any
    // other failure ends the loop.
    for (int attempt = 0; attempt < Attempts && !found; ++attempt) {
        found =
            runTool(QStringLiteral("xdotool"), QStringList{QStringLiteral("search")} + arguments);
        // xdotool ends with 1 and says nothing when nothing matched: an empty answer.
        if (!found && !m_failure.contains(QLatin1String("X Error")))
            break;
    }
    m_failure = failureBefore;
    // Ids are decimal digits, one per line; blank lines are dropped, and a failed search gives an
    // empty list.
    return found ? QString::fromLatin1(*found).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                 : QStringList();
}

QString RealDesktop::waitForWindow(const QProcess *process, const QString &titlePart, int timeoutMs)
{
    // id holds the first match of the latest poll; windows() defaults to mapped windows, so a
    // minimized one is not found.
    QString id;
    waitUntil(
        [&] {
            const QStringList found = windows(process, titlePart);
            id = found.value(0);
            return !id.isEmpty();
        },
        timeoutMs);
    // At the deadline, for example: no window "ヴェルモラ" within 30000 ms.
    if (id.isEmpty())
        m_failure = QStringLiteral("no window \"%1\" within %2 ms").arg(titlePart).arg(timeoutMs);
    return id;
}

QString RealDesktop::windowState(const QString &windowId)
{
    const std::optional<QByteArray> answer = runTool(
        QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("WM_STATE")});
    if (!answer)
        return QString();
    // "WM_STATE(WM_STATE):\n\t\twindow state: Iconic\n\t\ticon window: 0x0"
    static const QRegularExpression state(QStringLiteral("window state: (\\w+)"));
    // A window without WM_STATE gives no match, and captured(1) of no match is "".
    return state.match(QString::fromLatin1(*answer)).captured(1);
}

bool RealDesktop::windowExists(const QString &windowId)
{
    // A gone window makes xwininfo fail, which also sets failure().
    return runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId}).has_value();
}

bool RealDesktop::typeKeys(const QString &windowId, const QStringList &keys)
{
    // --sync makes xdotool wait until the window is active, so the keys do not go to the window
    // that had focus before.
    if (!runTool(QStringLiteral("xdotool"),
                 {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId}))
        return false;
    return pressKeys(keys);
}

bool RealDesktop::pressKeys(const QStringList &keys)
{
    // --clearmodifiers keeps modifiers already held down from being added to the keys.
    return runTool(QStringLiteral("xdotool"),
                   QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys)
        .has_value();
}

bool RealDesktop::placeWindow(const QString &windowId, const QPoint &frameTopLeft,
                              const QSize &size)
{
    // Resize first and move only when the resize worked; moveWindow then waits for the frame to
    // move.
    return runTool(QStringLiteral("xdotool"),
                   {QStringLiteral("windowsize"), QStringLiteral("--sync"), windowId,
                    QString::number(size.width()), QString::number(size.height())})
        && moveWindow(windowId, frameTopLeft);
}

bool RealDesktop::moveWindow(const QString &windowId, const QPoint &frameTopLeft)
{
    // Through the window manager with north-west gravity: the frame's corner
    // goes there whatever gravity the window asks for itself. The manager
    // may keep it off its panels; done once the frame has moved.
    const QPoint before = frameGeometry(windowId).topLeft();
    // In "1,x,y,-1,-1" the 1 is north-west gravity and -1 keeps width and height; a frame already
    // at that spot never changes, so the wait runs out and gives false.
    return runTool(QStringLiteral("wmctrl"),
                   {QStringLiteral("-i"), QStringLiteral("-r"), windowId, QStringLiteral("-e"),
                    QStringLiteral("1,%1,%2,-1,-1").arg(frameTopLeft.x()).arg(frameTopLeft.y())})
        && waitUntil([&] { return frameGeometry(windowId).topLeft() != before; });
}

bool RealDesktop::clickWindow(const QString &windowId, int button)
{
    // Only the size is used, since the pointer moves relative to the window; an empty geometry, a
    // gone window included, gives false.
    const QRect window = clientGeometry(windowId);
    if (window.isEmpty())
        return false;
    // Builds one mousemove command; all commands run in a single xdotool call.
    const auto moveTo = [&windowId](const QPoint &point) {
        return QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), windowId,
                           QString::number(point.x()), QString::number(point.y())};
    };
    // Over the middle first: a toolkit takes a press at the spot of the last
    // one, within its double-click time, for the second half of a double click.
    return runTool(QStringLiteral("xdotool"),
                   moveTo(QPoint(window.width() / 2, window.height() / 2)) + moveTo(QPoint(4, 4))
                       + QStringList{QStringLiteral("click"), QString::number(button)})
        .has_value();
}

QStringList RealDesktop::windowsOf(const QProcess *process, bool onlyMapped)
{
    // Without --name, windows without a title are found too.
    QStringList arguments;
    if (onlyMapped)
        arguments << QStringLiteral("--onlyvisible");
    arguments << QStringLiteral("--pid") << QString::number(process->processId());
    return searchWindows(arguments);
}

QStringList RealDesktop::windowsInside(const QProcess *container, const QProcess *program)
{
    // xwininfo names windows in hexadecimal, xdotool in decimal.
    const auto hexadecimal = [](const QStringList &ids) {
        // 71303172 becomes "0x4400004", lowercase and unpadded as the tree pattern below expects.
        QStringList out;
        for (const QString &id : ids)
            out << QStringLiteral("0x%1").arg(id.toULongLong(), 0, 16);
        return out;
    };
    // Saved and restored like in searchWindows: missing windows and failed trees are normal here.
    const QString failureBefore = m_failure;
    const QStringList programWindows = hexadecimal(windowsOf(program, false));
    QStringList inside;
    static const QRegularExpression treeEntry(QStringLiteral("^\\s+(0x[0-9a-f]+) "),
                                              QRegularExpression::MultilineOption);
    // Each window of the container is walked to its descendants; a window that vanished before its
    // tree was read is skipped.
    for (const QString &outer : hexadecimal(windowsOf(container, false))) {
        const std::optional<QByteArray> tree = runTool(
            QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), outer});
        if (!tree)
            continue;
        // Tree lines start with indentation and a hexadecimal id, which is captured.
        auto entries = treeEntry.globalMatch(QString::fromUtf8(*tree));
        while (entries.hasNext()) {
            const QString id = entries.next().captured(1);
            // An id seen under more than one container window is listed once.
            if (programWindows.contains(id) && !inside.contains(id))
                inside << id;
        }
    }
    m_failure = failureBefore;
    return inside;
}

QRect RealDesktop::clientGeometry(const QString &windowId)
{
    const std::optional<QByteArray> info =
        runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
    if (!info)
        return QRect();
    // A label that is missing gives "", and toInt makes it 0; negative values allow a window
    // partly off the screen.
    const QString text = QString::fromUtf8(*info);
    const auto value = [&text](const char *label) {
        const QRegularExpression line(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"));
        return line.match(text).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                 value("Height"));
}

QRect RealDesktop::frameGeometry(const QString &windowId)
{
    const QRect client = clientGeometry(windowId);
    const std::optional<QByteArray> extents =
        runTool(QStringLiteral("xprop"),
                {QStringLiteral("-id"), windowId, QStringLiteral("_NET_FRAME_EXTENTS")});
    // Both the client rectangle and the extents answer are needed; either missing gives an empty
    // rectangle.
    if (client.isEmpty() || !extents)
        return QRect();
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5": left, right, top, bottom.
    static const QRegularExpression numbers(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    const QRegularExpressionMatch frame = numbers.match(QString::fromLatin1(*extents));
    if (!frame.hasMatch())
        return QRect();
    // Client (100,120) 400x300 with extents 1, 1, 20, 5 becomes (99,100) 402x325.
    return client.adjusted(-frame.captured(1).toInt(), -frame.captured(3).toInt(),
                           frame.captured(2).toInt(), frame.captured(4).toInt());
}

QRect RealDesktop::workArea()
{
    const std::optional<QByteArray> answer = runTool(
        QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
    // "_NET_WORKAREA(CARDINAL) = 0, 0, 1366, 742, ...": the first desktop's.
    static const QRegularExpression numbers(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    // A failed xprop and an answer without four numbers both end as an invalid rectangle, which
    // the icewm start check takes for "not ready".
    const QRegularExpressionMatch area =
        answer ? numbers.match(QString::fromLatin1(*answer)) : QRegularExpressionMatch();
    if (!area.hasMatch())
        return QRect();
    return QRect(area.captured(1).toInt(), area.captured(2).toInt(), area.captured(3).toInt(),
                 area.captured(4).toInt());
}

RealDesktop::Connection RealDesktop::connectToDisplay()
{
    // xcb_connect returns a connection object even when it fails, so the error is asked
    // separately; a failed one is still disconnected by the deleter.
    Connection connection(xcb_connect(m_display.toLatin1().constData(), nullptr));
    if (!xcb_connection_has_error(connection.get()))
        return connection;
    m_failure = QStringLiteral("no connection to ") + m_display;
    return nullptr;
}

bool RealDesktop::notificationAreaRuns()
{
    const Connection connection = connectToDisplay();
    if (!connection)
        return false;
    // Screen 0's tray selection.
    const QByteArray name = QByteArrayLiteral("_NET_SYSTEM_TRAY_S0");
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection.get(),
                              xcb_intern_atom(connection.get(), 0, name.size(), name.constData()),
                              nullptr),
        &std::free);
    // Replies are freed with free(); a missing reply counts as no tray.
    if (!atom)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(
            connection.get(), xcb_get_selection_owner(connection.get(), atom->atom), nullptr),
        &std::free);
    // An owner of None means no program holds the selection, so nothing can take docked icons.
    return owner && owner->owner != XCB_WINDOW_NONE;
}

bool RealDesktop::watchFrames()
{
    // Replaces any earlier watch connection; reports already gathered stay.
    m_frameWatch = connectToDisplay();
    if (!m_frameWatch)
        return false;
    const xcb_window_t root =
        xcb_setup_roots_iterator(xcb_get_setup(m_frameWatch.get())).data->root;
    // Substructure notify on the root reports creation, moves and mapping of the root's children,
    // the window manager's frames.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked: once the server has answered, every later change is reported.
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(m_frameWatch.get(),
                          xcb_change_window_attributes_checked(m_frameWatch.get(), root,
                                                               XCB_CW_EVENT_MASK, &mask)),
        &std::free);
    // A refused request means no reports will come.
    if (error)
        m_failure = QStringLiteral("the root window cannot be watched");
    return !error;
}

QList<QPoint> RealDesktop::framePlaces(const QString &windowId)
{
    xcb_connection_t *connection = m_frameWatch.get();
    // Without watchFrames there is nothing to report.
    if (!connection)
        return {};
    // Pending events are drained into m_frameReports, which grows across calls so later calls
    // still see earlier places.
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
        // The high bit marks events sent by another client; clearing it lets those be sorted like
        // the server's own.
        switch (event->response_type & ~0x80) {
        case XCB_CREATE_NOTIFY: {
            const auto *created = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            m_frameReports.push_back(
                {created->window, FrameReport::Created, QPoint(created->x, created->y)});
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *configured = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            m_frameReports.push_back(
                {configured->window, FrameReport::Moved, QPoint(configured->x, configured->y)});
            break;
        }
        case XCB_MAP_NOTIFY:
            m_frameReports.push_back(
                {reinterpret_cast<const xcb_map_notify_event_t *>(event)->window,
                 FrameReport::Mapped, QPoint()});
            break;
        default:
            break;
        }
        // Each event from xcb_poll_for_event is freed by the caller.
        std::free(event);
    }
    // The frame is the child of the root window the window lies in.
    xcb_window_t frame = windowId.toUInt();
    // Climbs at most eight levels; the query gives both parent and root, so reaching the root's
    // child ends the climb.
    for (int depth = 0; depth < 8; ++depth) {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr),
            &std::free);
        // A window gone from the server has no tree, and nothing is returned.
        if (!tree)
            return {};
        if (tree->parent == tree->root)
            break;
        frame = tree->parent;
    }
    QList<QPoint> places;
    QPoint last;
    bool mapped = false;
    // Trace: Created at (0,0), Moved to (10,20), Mapped, Moved to (10,20), Moved to (50,60) gives
    // [(10,20),(50,60)]; places before the map only set last, and repeats collapse.
    for (const FrameReport &report : m_frameReports) {
        if (report.window != frame)
            continue;
        // An X window number can serve a new window once the old one is gone.
        if (report.kind == FrameReport::Created) {
            places.clear();
            mapped = false;
        }
        if (report.kind == FrameReport::Mapped)
            mapped = true;
        else
            last = report.place;
        if (mapped && (places.isEmpty() || places.last() != last))
            places << last;
    }
    return places;
}

QString RealDesktop::activeWindow()
{
    // No active window is a normal answer, so the failure xdotool causes then is not kept.
    const QString failureBefore = m_failure;
    const std::optional<QByteArray> answer =
        runTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    m_failure = failureBefore;
    return answer ? QString::fromLatin1(answer->trimmed()) : QString();
}

bool RealDesktop::closeWindow(const QString &windowId)
{
    // A close request through the manager, which the program may answer as it likes.
    return runTool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), windowId})
        .has_value();
}

bool RealDesktop::minimizeWindow(const QString &windowId)
{
    // The manager decides whether the window is minimized; true only says the request went out.
    return runTool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), windowId})
        .has_value();
}

bool RealDesktop::maximizeWindow(const QString &windowId)
{
    // Both maximized states in one request.
    return runTool(QStringLiteral("wmctrl"),
                   {QStringLiteral("-i"), QStringLiteral("-r"), windowId, QStringLiteral("-b"),
                    QStringLiteral("add,maximized_vert,maximized_horz")})
        .has_value();
}

QString RealDesktop::windowProperty(const QString &windowId, const QString &property)
{
    const std::optional<QByteArray> answer =
        runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, property});
    if (!answer)
        return QString();
    // "_NET_WM_DESKTOP(CARDINAL) = 0" gives "0"; an answer without "=" gives "".
    const QString text = QString::fromUtf8(*answer);
    const int equals = text.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : text.mid(equals + 1).trimmed();
}

bool RealDesktop::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // The condition is checked before the deadline, so even a zero timeout gets one check.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        // Sleeps the calling thread; no event loop runs meanwhile, so the conditions check other
        // processes, not this one.
        QThread::msleep(PollMs);
    }
}

// The programs first (they may still talk to the display), then the window
// manager, then the server.
void RealDesktop::stopAll()
{
    // Programs are killed without a terminate first.
    for (const std::unique_ptr<QProcess> &program : m_programs)
        stopProcess(program.get(), false);
    // Frees the processes, so pointers from launch no longer hold.
    m_programs.clear();
    // The watch connection closes while the server still runs.
    m_frameWatch.reset();
    // Manager and server get terminate first, then kill after StopTimeoutMs.
    stopProcess(m_windowManager.get(), true);
    stopProcess(m_server.get(), true);
}
