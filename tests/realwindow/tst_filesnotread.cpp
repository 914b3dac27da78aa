// A settings or list file that the program does not read (a FIFO, a link to
// a device, a folder, a file too large) is said at start in a box, is no
// reason to keep the program from ending, and stays as it was.
#include "OddSettingsFiles.h"
#include "ProgramFolders.h"
#include "RealWindow.h"

#include <QtTest>

class TestFilesNotRead : public QObject
{
    Q_OBJECT

private slots:
    void fileNotRead_data();
    void fileNotRead();

private:
    // Starts the program and answers the box it shows at start. The
    // settings window's id, empty on failure.
    QString startAndAnswerTheBox(RealDesktop &desktop, QProcess *&program);
};

QString TestFilesNotRead::startAndAnswerTheBox(RealDesktop &desktop, QProcess *&program)
{
    program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString box = desktop.waitForWindow(program, MessageBoxTitle);
    if (box.isEmpty() || !desktop.typeKeys(box, {QStringLiteral("Return")}))
        return QString();
    return desktop.waitForWindow(program, SettingsWindowTitle);
}

void TestFilesNotRead::fileNotRead_data()
{
    // clang-format off
    QTest::addColumn<QString>("name"); // in the settings folder
    QTest::addColumn<NotReadFile>("stand");

    QTest::newRow("settings file: a FIFO") << "Vantiro.ini" << NotReadFile::Fifo;
    QTest::newRow("settings file: a link to /dev/zero") << "Vantiro.ini" << NotReadFile::LinkToDevZero;
    QTest::newRow("settings file: a folder") << "Vantiro.ini" << NotReadFile::Folder;
    QTest::newRow("settings file: too large") << "Vantiro.ini" << NotReadFile::TooLarge;
    QTest::newRow("footer list: too large") << "$uQorv_Name.Txt" << NotReadFile::TooLarge;
    // clang-format on
}

// The box at start, then the close of the settings window ends the program
// at once: no write is tried over the file, so none fails, and the file
// stays as the user has it.
void TestFilesNotRead::fileNotRead()
{
    QFETCH(QString, name);
    QFETCH(NotReadFile, stand);
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    const QString path = settingsFolder(desktop) + QLatin1Char('/') + name;
    QVERIFY(placeNotReadFile(stand, path,
                             name.endsWith(QLatin1String(".ini")) ? "; the user's settings\n"
                                                                  : "yyyymmdd\r\n"));
    const QString before = whatStandsAt(path);

    QProcess *program = nullptr;
    const QString window = startAndAnswerTheBox(desktop, program);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));

    QVERIFY(desktop.closeWindow(window));
    QVERIFY2(desktop.waitForExit(program), "the close did not end the program");
    QCOMPARE(program->exitCode(), 0);
    QCOMPARE(whatStandsAt(path), before);
}

QTEST_GUILESS_MAIN(TestFilesNotRead)
#include "tst_filesnotread.moc"
