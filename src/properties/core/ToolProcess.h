#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringDecoder>

#include <functional>

// An outside command-line tool, started with an argument list (never through
// a shell), whose output and error output arrive together as whole lines,
// decoded from the tool's encoding, through the event loop of this thread.
// Each line is delivered once, without its line break; a last line without
// one is delivered when the tool ends, and then the end.
class ToolProcess
{
public:
    using LineHandler = std::function<void(const QString &line)>;
    using EndHandler = std::function<void()>;

    // A line longer than this is cut here and the rest of it dropped, so a
    // tool that writes without line breaks cannot exhaust the memory.
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    ToolProcess(const QByteArray &encoding, LineHandler onLine, EndHandler onEnd);
    // Stops a tool that still runs.
    ~ToolProcess();

    ToolProcess(const ToolProcess &) = delete;
    ToolProcess &operator=(const ToolProcess &) = delete;

    // False when the tool cannot be started; errorString() then says why.
    bool start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment);
    // Kills the tool; nothing more is delivered.
    void stop();
    QString errorString() const { return m_process.errorString(); }

private:
    void readOutput();
    void deliverLine();
    void finish();

    QProcess m_process;
    QStringDecoder m_decoder;
    LineHandler m_onLine;
    EndHandler m_onEnd;
    QByteArray m_line;      // the line begun and not yet ended
    bool m_cutting = false; // dropping the rest of an over-long line
    bool m_stopped = false;
};
