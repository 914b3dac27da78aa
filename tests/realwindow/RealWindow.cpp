#include "RealWindow.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace {

// A title part as a POSIX extended expression that matches it literally
// (xdotool's pattern language); other characters, UTF-8 ones too, stand for themselves.
QString literalPattern(const QString &text)
{
    static const QString special = QStringLiteral(".[]()*+?{}|^$\\");
    QString pattern;
    for (const QChar c : text) {
        if (special.contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

constexpr int PollMs = 50;
constexpr int StartTimeoutMs = RealDesktop::DefaultTimeoutMs;

// Each step of a stop gets this long before the process is killed.
constexpr int StopTimeoutMs = 3000;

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

RealDesktop::RealDesktop(const QSize &screen)
    : m_screen(screen)
{}

RealDesktop::~RealDesktop()
{
    stopAll();
}

QString RealDesktop::configHome() const
{
    return m_root.path() + QStringLiteral("/config");
}

QString RealDesktop::runtimeDir() const
{
    return m_root.path() + QStringLiteral("/runtime");
}

bool RealDesktop::start()
{
    if (!m_root.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return false;
    }
    QDir().mkpath(configHome());
    QDir().mkpath(m_root.path() + QStringLiteral("/home"));
    QDir().mkpath(m_root.path() + QStringLiteral("/xdg"));
    QDir().mkpath(runtimeDir());
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // -displayfd: the server takes the first free display number and writes
    // it to the given descriptor once it accepts connections; here that is
    // its standard output.
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    m_server->start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"),
                     QStringLiteral("%1x%2x24").arg(m_screen.width()).arg(m_screen.height()),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server->waitForStarted(StartTimeoutMs)) {
        m_failure = QStringLiteral("Xvfb does not start: ") + m_server->errorString();
        return false;
    }
    QByteArray announced;
    const QDeadlineTimer serverDeadline(StartTimeoutMs);
    while (!announced.contains('\n')) {
        if (serverDeadline.hasExpired() || m_server->state() == QProcess::NotRunning
            || !m_server->waitForReadyRead(int(serverDeadline.remainingTime()))) {
            m_failure = QStringLiteral("Xvfb gave no display number: ")
                + QString::fromLocal8Bit(m_server->readAllStandardError());
            return false;
        }
        announced += m_server->readAllStandardOutput();
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(announced.trimmed());

    QProcessEnvironment managerEnvironment = QProcessEnvironment::systemEnvironment();
    managerEnvironment.insert(QStringLiteral("DISPLAY"), m_display);
    managerEnvironment.insert(QStringLiteral("HOME"), m_root.path() + QStringLiteral("/home"));
    managerEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                              m_root.path() + QStringLiteral("/home/.config"));
    managerEnvironment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    managerEnvironment.remove(QStringLiteral("SESSION_MANAGER"));
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->setProcessEnvironment(managerEnvironment);
    m_windowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager->setStandardOutputFile(QProcess::nullDevice());
    m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager->waitForStarted(StartTimeoutMs)) {
        m_failure = QStringLiteral("openbox does not start: ") + m_windowManager->errorString();
        return false;
    }
    // The manager is ready once it announces itself on the root window.
    const bool managing = waitUntil(
        [this] { return runTool(QStringLiteral("wmctrl"), {QStringLiteral("-m")}).has_value(); },
        StartTimeoutMs);
    if (!managing) {
        m_failure = QStringLiteral("openbox does not manage the display ") + m_display;
        return false;
    }
    m_failure.clear();
    return true;
}

QProcessEnvironment RealDesktop::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), m_root.path() + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_root.path() + QStringLiteral("/xdg"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // No desktop session: no session bus (so no tray through it) and no
    // session manager to register with.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("SESSION_MANAGER"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

QProcess *RealDesktop::launch(const QString &program, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, arguments);
    if (!process->waitForStarted(StartTimeoutMs))
        m_failure = program + QStringLiteral(" does not start: ") + process->errorString();
    m_programs.push_back(std::move(process));
    return m_programs.back().get();
}

bool RealDesktop::waitForExit(QProcess *process, int timeoutMs)
{
    if (process->state() == QProcess::NotRunning || process->waitForFinished(timeoutMs))
        return true;
    m_failure = process->program() + QStringLiteral(" still runs after %1 ms").arg(timeoutMs);
    return false;
}

std::optional<QByteArray> RealDesktop::runTool(const QString &tool, const QStringList &arguments,
                                               int timeoutMs)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForStarted(StartTimeoutMs)) {
        m_failure = tool + QStringLiteral(" does not start: ") + process.errorString();
        return std::nullopt;
    }
    if (!process.waitForFinished(timeoutMs)) {
        stopProcess(&process, false);
        m_failure =
            tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" hung");
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_failure = tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))
            + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

QStringList RealDesktop::windows(const QProcess *process, const QString &titlePart, bool onlyMapped)
{
    // --all: the process and the title must both match (xdotool's default is either).
    QStringList arguments{QStringLiteral("search"), QStringLiteral("--all")};
    if (onlyMapped)
        arguments << QStringLiteral("--onlyvisible");
    arguments << QStringLiteral("--pid") << QString::number(process->processId())
              << QStringLiteral("--name") << literalPattern(titlePart);
    // xdotool ends with 1 when nothing matched: that is an empty answer here.
    const QString failureBefore = m_failure;
    const std::optional<QByteArray> found = runTool(QStringLiteral("xdotool"), arguments);
    if (!found) {
        m_failure = failureBefore;
        return {};
    }
    return QString::fromLatin1(*found).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString RealDesktop::waitForWindow(const QProcess *process, const QString &titlePart, int timeoutMs)
{
    QString id;
    waitUntil(
        [&] {
            const QStringList found = windows(process, titlePart);
            id = found.value(0);
            return !id.isEmpty();
        },
        timeoutMs);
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
    return state.match(QString::fromLatin1(*answer)).captured(1);
}

bool RealDesktop::typeKeys(const QString &windowId, const QStringList &keys)
{
    if (!runTool(QStringLiteral("xdotool"),
                 {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId}))
        return false;
    return runTool(QStringLiteral("xdotool"),
                   QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys)
        .has_value();
}

bool RealDesktop::closeWindow(const QString &windowId)
{
    return runTool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), windowId})
        .has_value();
}

bool RealDesktop::minimizeWindow(const QString &windowId)
{
    return runTool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), windowId})
        .has_value();
}

bool RealDesktop::maximizeWindow(const QString &windowId)
{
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
    const QString text = QString::fromUtf8(*answer);
    const int equals = text.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : text.mid(equals + 1).trimmed();
}

bool RealDesktop::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(PollMs);
    }
}

// The programs first (they may still talk to the display), then the window
// manager, then the server.
void RealDesktop::stopAll()
{
    for (const std::unique_ptr<QProcess> &program : m_programs)
        stopProcess(program.get(), false);
    m_programs.clear();
    stopProcess(m_windowManager.get(), true);
    stopProcess(m_server.get(), true);
}
