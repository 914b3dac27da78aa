#pragma once

#include "droppanel/FPnl.h"
#include "main/ProcessControl.h"

#include <QCoreApplication>
#include <QStringList>

// Records a restart's outside steps in order instead of starting a process;
// the start also tells whether a drop panel was still open then. A test that
// runs the event loop has the exit end it, as the program's own does.
class RecordingProcessControl : public ProcessControl
{
public:
    explicit RecordingProcessControl(bool exitEndsTheLoop = false)
        : m_exitEndsTheLoop(exitEndsTheLoop)
    {}

    void releaseInstance() override { steps << QStringLiteral("release"); }
    void startDetached(const QString &program, const QString &workingFolder) override
    {
        steps << QStringLiteral("start %1 in %2%3")
                     .arg(program, workingFolder,
                          FPnlFrm ? QStringLiteral(" with a panel open") : QString());
    }
    void exitApplication() override
    {
        steps << QStringLiteral("exit");
        if (m_exitEndsTheLoop)
            QCoreApplication::exit(0);
    }

    QStringList steps;

private:
    bool m_exitEndsTheLoop;
};
