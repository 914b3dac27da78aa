#pragma once

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "properties/core/ReportPass.h"

#include <QObject>

// Reads a PDF file's information through the outside PDF tool: runs it on the
// file, takes its output lines into the report values and waits for its end
// while the application keeps handling its messages. Each read runs a tool of
// its own, so a report started during the wait reads its file undisturbed.
// A tool that has not ended within the time-out is stopped; the report says
// so and keeps what came before.
//
// A child of the window it serves, so it lives as long as the window.
class PdfInfoReader : public QObject, public ReportReader
{
public:
    static constexpr int DefaultTimeoutMs = 30000;

    // The clock times the wait and gives the date of a date without a year.
    PdfInfoReader(const QString &program, const Clock &clock, QObject *parent,
                  int timeoutMs = DefaultTimeoutMs);

    // Throws std::runtime_error when the path is no regular file (a pipe
    // would hold the tool until the time-out) or the tool cannot be started.
    void read(ReportPass &pass) override;

    // The tool's arguments for a file: its text values in Shift-JIS.
    static QStringList arguments(const QString &fileName);

private:
    const QString m_program;
    const int m_timeoutMs;
    QtEventPump m_pump;
    const Clock &m_clock;
};
