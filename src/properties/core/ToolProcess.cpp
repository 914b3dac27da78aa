/*
 * Runs a tool through QProcess with both channels merged. readyRead feeds readOutput, which splits
 * the bytes into lines capped at MaxLineBytes, and deliverLine decodes each line and calls onLine.
 * finished triggers finish, which drains what is left, delivers any unended line, then calls
 * onEnd. Once stop sets m_stopped nothing more is delivered; this is checked after every handler
 * call, since a handler may call stop itself.
 */
#include "properties/core/ToolProcess.h"

namespace {
constexpr qint64 ReadChunk = 64 * 1024;
constexpr int StartWaitMs = 10000;
constexpr int KillWaitMs = 3000;
} // namespace

ToolProcess::ToolProcess(const QByteArray &encoding, LineHandler onLine, EndHandler onEnd)
    : m_decoder(encoding.constData())
    , m_onLine(std::move(onLine))
    , m_onEnd(std::move(onEnd))
{
    // A Qt built without that encoding still gives every ASCII character right.
    if (!m_decoder.isValid())
        m_decoder = QStringDecoder(QStringDecoder::Latin1);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readOutput(); });
    QObject::connect(&m_process, &QProcess::finished, [this] { finish(); });
}

ToolProcess::~ToolProcess()
{
    stop();
}

bool ToolProcess::start(const QString &program, const QStringList &arguments,
                        const QProcessEnvironment &environment)
{
    m_process.setProcessEnvironment(environment);
    m_process.start(program, arguments, QIODevice::ReadOnly);
    // Tells at once whether the program could be run at all.
    return m_process.waitForStarted(StartWaitMs);
}

void ToolProcess::stop()
{
    m_stopped = true;
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(KillWaitMs);
}

void ToolProcess::readOutput()
{
    while (!m_stopped && m_process.bytesAvailable() > 0) {
        const QByteArray chunk = m_process.read(ReadChunk);
        if (chunk.isEmpty())
            return;
        qsizetype from = 0;
        while (from < chunk.size()) {
            const qsizetype newline = chunk.indexOf('\n', from);
            const qsizetype to = newline < 0 ? chunk.size() : newline;
            // With 65,530 bytes already held, a 10-byte piece has room for 6: those are kept, and
            // the rest of the line is dropped until its newline.
            if (!m_cutting) {
                const qsizetype room = MaxLineBytes - m_line.size();
                const qsizetype length = to - from;
                m_line.append(chunk.constData() + from, qMin(room, length));
                m_cutting = length > room;
            }
            if (newline < 0)
                break;
            deliverLine();
            // The handler may have stopped the tool, and the rest of the chunk is then dropped.
            if (m_stopped)
                return;
            from = newline + 1;
        }
    }
}

void ToolProcess::deliverLine()
{
    // Line by line, so a broken byte sequence spoils no more than its own line.
    m_decoder.resetState();
    const QString line = m_decoder.decode(m_line);
    m_line.clear();
    m_cutting = false;
    m_onLine(line);
}

void ToolProcess::finish()
{
    if (m_stopped)
        return;
    readOutput();
    if (m_stopped)
        return;
    if (!m_line.isEmpty())
        deliverLine();
    if (!m_stopped)
        m_onEnd();
}
