/*
 * Runs the outside PDF tool once for each read. The path must be a regular file before the tool
 * starts. Its output is decoded as Shift_JIS and each line goes to readPdfInfoLine with one fixed
 * date for today. The caller then waits in 10 ms steps while events are pumped, until the tool's
 * end callback fires or the time-out passes. On time-out the tool is stopped and a report line
 * says so.
 */
#include "properties/core/PdfInfoReader.h"

#include "platform/Notifier.h"
#include "properties/core/MsgDelay.h"
#include "properties/core/PdfInfoLine.h"
#include "properties/core/ToolProcess.h"

#include <QFileInfo>
#include <QProcessEnvironment>

#include <stdexcept>

namespace {

constexpr quint32 WaitStepMs = 10;

QString text(int langNum, const char16_t *japanese, const char *english)
{
    return langText(langNum, QString::fromUtf16(japanese), QString::fromUtf8(english));
}

// The tool writes dates through the C library's locale; in the C locale they
// always come in the one form the line reader knows.
QProcessEnvironment toolEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides every other locale variable, so the tool's dates come in the form
    // cLocaleDateTime reads first.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

} // namespace

PdfInfoReader::PdfInfoReader(const QString &program, const Clock &clock, QObject *parent,
                             int timeoutMs)
    : QObject(parent)
    , m_program(program)
    , m_timeoutMs(timeoutMs)
    , m_clock(clock)
{}

QStringList PdfInfoReader::arguments(const QString &fileName)
{
    // A name that begins with "-" must not read as an option.
    const QString file =
        fileName.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + fileName : fileName;
    return {QStringLiteral("-enc"), QStringLiteral("Shift-JIS"), file};
}

void PdfInfoReader::read(ReportPass &pass)
{
    if (!QFileInfo(pass.FileName).isFile())
        throw std::runtime_error(unreadableFileText(pass.LangNum).toStdString());

    bool TerminateState = false;
    ToolProcess tool(
        QByteArrayLiteral("Shift_JIS"),
        [&pass, today = m_clock.now().date()](const QString &line) {
            readPdfInfoLine(pass.values, line, today);
        },
        [&TerminateState] { TerminateState = true; });
    if (!tool.start(m_program, arguments(pass.FileName), toolEnvironment())) {
        const QString message = text(pass.LangNum, u"PDF情報ツールを起動できません：",
                                     "Unable to start the PDF information tool: ")
            + m_program;
        throw std::runtime_error(message.toStdString());
    }

    const qint64 deadline = m_clock.tickCount() + m_timeoutMs;
    // TerminateState is a local that only the end callback sets, so it can change only while
    // MsgDelay runs.
    while (!TerminateState) {
        if (m_clock.tickCount() > deadline) {
            tool.stop();
            pass.append(text(pass.LangNum, u"  PDF情報ツールが時間内に終了しないため、中止しました",
                             "  The PDF information tool did not finish in time and was stopped"));
            // Returns without throwing: values taken before the time-out stay in the report.
            return;
        }
        MsgDelay(WaitStepMs, m_pump, m_clock);
    }
}
