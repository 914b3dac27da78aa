// scenario-runner: runs the renaming scenarios named on the command line
// (files, or folders of *.scn files) and exits non-zero when any fails.

#include "Scenario.h"
#include "ScenarioRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

void print(const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
}

QStringList scenarioFiles(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            files << argument;
            continue;
        }
        const QDir dir(argument);
        for (const QString &name :
             dir.entryList({QStringLiteral("*.scn")}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList files = scenarioFiles(app.arguments().mid(1));
    if (files.isEmpty()) {
        print(QStringLiteral("usage: scenario-runner FILE.scn|FOLDER..."));
        return 2;
    }
    int failed = 0;
    for (const QString &file : files) {
        QString error;
        const std::optional<Scenario> scenario = readScenario(file, error);
        const QStringList differences = scenario ? runScenario(*scenario) : QStringList{error};
        if (differences.isEmpty()) {
            print(QStringLiteral("PASS %1").arg(file));
            continue;
        }
        ++failed;
        print(QStringLiteral("FAIL %1").arg(file));
        for (const QString &difference : differences)
            print(QStringLiteral("  ") + difference);
    }
    return failed == 0 ? 0 : 1;
}
