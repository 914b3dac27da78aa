// A settings or list file that the program does not read (a FIFO, a link to
// a device, a folder, a file too large) is said at start in a box, is no
// reason to keep the program from ending, and stays as it was.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include <QCryptographicHash>
#include <QtTest>

#include <sys/stat.h>

namespace {

enum class Stand { Fifo, LinkToDevZero, Folder, TooLarge };

// A file too large is a good one, only too long: 1 MB and a little more.
bool place(Stand stand, const QString &path, const QByteArray &line)
{
    switch (stand) {
    case Stand::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Stand::LinkToDevZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Stand::Folder:
        return QDir().mkdir(path);
    case Stand::TooLarge: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly)
            && file.write(line.repeated(1024 * 1024 / line.size() + 1)) > 0;
    }
    }
    return false;
}

// What stands at the path now, to see that it was left as it was.
QString standing(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder");
    if (!info.isFile())
        return QStringLiteral("special");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
}

} // namespace

Q_DECLARE_METATYPE(Stand)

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
    QTest::addColumn<Stand>("stand");

    QTest::newRow("settings file: a FIFO") << "Vantiro.ini" << Stand::Fifo;
    QTest::newRow("settings file: a link to /dev/zero") << "Vantiro.ini" << Stand::LinkToDevZero;
    QTest::newRow("settings file: a folder") << "Vantiro.ini" << Stand::Folder;
    QTest::newRow("settings file: too large") << "Vantiro.ini" << Stand::TooLarge;
    QTest::newRow("footer list: too large") << "$uQorv_Name.Txt" << Stand::TooLarge;
    // clang-format on
}

// The box at start, then the close of the settings window ends the program
// at once: no write is tried over the file, so none fails, and the file
// stays as the user has it.
void TestFilesNotRead::fileNotRead()
{
    QFETCH(QString, name);
    QFETCH(Stand, stand);
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    const QString path = settingsFolder(desktop) + QLatin1Char('/') + name;
    QVERIFY(
        place(stand, path,
              name.endsWith(QLatin1String(".ini")) ? "; the user's settings\n" : "yyyymmdd\r\n"));
    const QString before = standing(path);

    QProcess *program = nullptr;
    const QString window = startAndAnswerTheBox(desktop, program);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));

    QVERIFY(desktop.closeWindow(window));
    QVERIFY2(desktop.waitForExit(program), "the close did not end the program");
    QCOMPARE(program->exitCode(), 0);
    QCOMPARE(standing(path), before);
}

QTEST_GUILESS_MAIN(TestFilesNotRead)
#include "tst_filesnotread.moc"
