#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A private desktop for tests that run the real executable: an Xvfb server on
// a display number it picks itself, a window manager on it (openbox, or
// icewm, whose frames have borders at the sides too, and a taskbar), and a
// fresh home, config folder and runtime folder for the programs started
// there. Windows are found and acted on from outside, as a user's desktop
// would: xdotool finds, focuses and types, wmctrl closes through the window
// manager, xprop reads a window's state.
//
// Everything started here is stopped by the destructor, also when a test
// fails half-way, so one test per desktop:
//   RealDesktop desktop;
//   QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
//   QProcess *first = desktop.launch(VANTIRO_EXECUTABLE);
//   const QString id = desktop.waitForWindow(first, "ヴェルモラ");
//   QVERIFY2(!id.isEmpty(), qPrintable(desktop.failure()));
class RealDesktop
{
public:
    // Waits poll, so a long deadline costs nothing when things go well; it
    // leaves room for a loaded machine or a sanitizer build.
    static constexpr int DefaultTimeoutMs = 30000;

    enum class WindowManager { Openbox, IceWM };

    explicit RealDesktop(const QSize &screen = QSize(1366, 768),
                         WindowManager manager = WindowManager::Openbox);
    ~RealDesktop();
    RealDesktop(const RealDesktop &) = delete;
    RealDesktop &operator=(const RealDesktop &) = delete;

    // Starts the server and the window manager and waits until both answer.
    // False with failure() set when either does not come up in time.
    bool start();
    // Why the last call that could fail did.
    QString failure() const { return m_failure; }

    QString display() const { return m_display; }
    // $XDG_CONFIG_HOME of the started programs (created, empty at first).
    QString configHome() const;
    // $XDG_RUNTIME_DIR of the started programs (mode 0700).
    QString runtimeDir() const;
    // The environment the started programs get: this desktop's display, the
    // private folders above, no session bus and no session manager.
    QProcessEnvironment environment() const;

    // Starts a program on this desktop, with extra environment variables
    // ("NAME=value") where given; the desktop owns the process and kills it
    // at the end if it still runs.
    QProcess *launch(const QString &program, const QStringList &arguments = {},
                     const QStringList &extraEnvironment = {});
    // Waits for the process to end by itself; false when it still runs at the deadline.
    bool waitForExit(QProcess *process, int timeoutMs = DefaultTimeoutMs);

    // Top-level windows of a process whose title contains titlePart (UTF-8
    // text matched literally). onlyMapped: only windows on the screen now;
    // otherwise also minimized ones.
    QStringList windows(const QProcess *process, const QString &titlePart, bool onlyMapped = true);
    // The first mapped window of the process with titlePart in its title, once
    // there is one; empty with failure() set at the deadline.
    QString waitForWindow(const QProcess *process, const QString &titlePart,
                          int timeoutMs = DefaultTimeoutMs);
    // The window's ICCCM state as the window manager keeps it: "Normal",
    // "Iconic" or "Withdrawn" ("" when the window is gone or unmanaged).
    QString windowState(const QString &windowId);
    // Whether the X server still has the window, managed or not.
    bool windowExists(const QString &windowId);

    // Activates the window through the window manager and types keys into it
    // (xdotool key names, e.g. "alt+f", "t", "Escape").
    bool typeKeys(const QString &windowId, const QStringList &keys);
    // Asks the window manager to close the window, as its title bar's close
    // button does (the program gets a close request, not a kill).
    bool closeWindow(const QString &windowId);
    // Asks the window manager to minimize, or to maximize, the window, as
    // its title bar's buttons do; it may refuse.
    bool minimizeWindow(const QString &windowId);
    bool maximizeWindow(const QString &windowId);
    // A window property as xprop shows it after the "=" ("" when unset).
    QString windowProperty(const QString &windowId, const QString &property);
    // Resizes the window and moves its frame's top-left corner, as a user's
    // drag of its edges and title bar would.
    bool placeWindow(const QString &windowId, const QPoint &frameTopLeft, const QSize &size);
    // Moves the frame's top-left corner there (it must not stand there
    // already) and waits until the frame has moved.
    bool moveWindow(const QString &windowId, const QPoint &frameTopLeft);
    // Keys typed into whatever holds the keyboard now (an open popup menu).
    bool pressKeys(const QStringList &keys);
    // A click of a mouse button (1 left, 3 right) just inside the window. The
    // pointer comes there across the window, as a hand brings it: two clicks
    // at one spot in quick succession would make a double click.
    bool clickWindow(const QString &windowId, int button);
    // All top-level and embedded windows of a process, named or not.
    QStringList windowsOf(const QProcess *process, bool onlyMapped = true);
    // Windows of program that lie inside a window of container, as an icon
    // docked into a notification area does.
    QStringList windowsInside(const QProcess *container, const QProcess *program);
    // The window with its frame as the window manager draws it, in screen
    // coordinates; empty when it cannot be read.
    QRect frameGeometry(const QString &windowId);
    // The window without its frame, in screen coordinates; empty when it
    // cannot be read.
    QRect clientGeometry(const QString &windowId);
    // The part of the screen that windows may use (the window manager's work area).
    QRect workArea();
    // Whether a notification area runs: the X selection that programs look
    // for to dock an icon has an owner.
    bool notificationAreaRuns();
    // The window the window manager holds active (xdotool's decimal id), ""
    // when none is.
    QString activeWindow();

    // From now on, the X server's reports of where the window manager's
    // frames stand are kept, so a test sees every place a window stood at,
    // also for a moment.
    bool watchFrames();
    // Each place the frame of the window stood at since it was mapped, in
    // order, as the watch saw it; empty when it was not seen.
    QList<QPoint> framePlaces(const QString &windowId);

    // Polls condition until it holds or the time is up.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = DefaultTimeoutMs);

private:
    struct ConnectionClose
    {
        void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
    };
    using Connection = std::unique_ptr<xcb_connection_t, ConnectionClose>;

    bool startServerAndManager();
    // A connection of our own to this desktop's display; null with
    // failure() set when there is none.
    Connection connectToDisplay();
    // Window ids from xdotool's search with these arguments; empty when
    // nothing matched.
    QStringList searchWindows(const QStringList &arguments);
    // Runs a desktop tool to its end; its standard output, or nothing with
    // failure() set when it failed or hung.
    std::optional<QByteArray> runTool(const QString &tool, const QStringList &arguments,
                                      int timeoutMs = 5000);
    void stopAll();

    QSize m_screen;
    WindowManager m_manager;
    QTemporaryDir m_root;
    QString m_display;
    QString m_failure;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    // The connection that watches the frames, and what it has seen.
    Connection m_frameWatch;
    struct FrameReport
    {
        xcb_window_t window;
        enum { Created, Moved, Mapped } kind;
        QPoint place; // where it was created or moved to
    };
    std::vector<FrameReport> m_frameReports;
    std::vector<std::unique_ptr<QProcess>> m_programs;
};
