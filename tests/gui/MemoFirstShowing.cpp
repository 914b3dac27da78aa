// A fresh process that opens the property window offscreen, shows the report
// of a plain Latin-named file in it, and then reports a file whose name is the
// text given as the only argument, timing that second report from its start
// until the memo has painted it. Prints the wall and the processor time of
// that report in milliseconds: "<wall> <processor>". Fonts are looked for
// per process, so only a fresh one shows what a session's first text of a
// script costs.
#include "properties/FPrpty.h"
#include "properties/FilePropertyCheck.h"
#include "settings/SharedState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

QString writtenFile(const QTemporaryDir &dir, const QString &name)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write("text") != 4)
        return {};
    return file.fileName();
}

double processorMs()
{
    timespec now = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QTemporaryDir dir;
    if (arguments.size() != 2 || !dir.isValid())
        return 2;
    const QString opening = writtenFile(dir, QStringLiteral("opening.txt"));
    const QString reported = writtenFile(dir, arguments.at(1) + QStringLiteral(".txt"));
    if (opening.isEmpty() || reported.isEmpty())
        return 2;
    sharedState().IniFilePath = dir.filePath(QStringLiteral("Vantiro.ini"));
    sharedState().AppPath = dir.path() + QLatin1Char('/');

    // The window as the session has it by then: open, its texts painted.
    FilePropertyCheck(opening);
    FPrptyFrm->grab();
    auto *memo = FPrptyFrm->findChild<QPlainTextEdit *>(QStringLiteral("JvMemo1"));
    if (!memo)
        return 2;
    // The new report from the memo's top, where it is in view and painted.
    memo->clear();

    QElapsedTimer wall;
    wall.start();
    const double processorStart = processorMs();
    FilePropertyCheck(reported);
    memo->viewport()->grab();
    const double processor = processorMs() - processorStart;
    std::printf("%.1f %.1f\n", double(wall.nsecsElapsed()) / 1e6, processor);
    return 0;
}
