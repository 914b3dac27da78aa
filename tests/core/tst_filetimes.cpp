/*
 * Tests how file times become date text and how they are read from disk. FileTimeToDateStr takes
 * 100-nanosecond ticks since 1601 plus an offset in seconds. It must return unpadded
 * year/month/day hour:minute:second text, or an empty string when the shifted time is out of
 * range. StatxFileTimes is checked against files whose access and write times are set through
 * utimensat, in the fixed zone that initTestCase sets, so initTestCase must run first. Paths that
 * name no regular file must throw FileTimeError, carrying a reason and the path as given.
 */
#include "properties/core/FileTimes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {
// Seconds between 1601-01-01 and 1970-01-01.
constexpr quint64 EpochGap = 11644473600ull;
// Ten million ticks per second, so one tick is 100 nanoseconds.
constexpr quint64 Ticks = 10000000ull;

quint64 fileTimeOf(qint64 unixSeconds)
{
    // Example: a Unix time of 0 becomes 11644473600 * 10000000 = 116444736000000000 ticks.
    return (quint64(unixSeconds) + EpochGap) * Ticks;
}

void setTimes(const QString &path, qint64 access, qint64 modification)
{
    // Element 0 is the access time and element 1 the modification time; flags 0 makes utimensat
    // follow a symbolic link to its target.
    const struct timespec times[2] = {{time_t(access), 0}, {time_t(modification), 0}};
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}
} // namespace

class TestFileTimes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dateText_data();
    void dateText();
    void readsTimesInLocalTime();
    void followsSymbolicLinks();
    void refusesWhatIsNoFile_data();
    void refusesWhatIsNoFile();

private:
    QTemporaryDir m_dir;
};

void TestFileTimes::initTestCase()
{
    // A zone without daylight saving, so local times are fixed.
    qputenv("TZ", "JST-9");
    // tzset makes the C library reread TZ; POSIX reads JST-9 as nine hours east of UTC, so
    // 09:30:15 UTC is read back as 18:30:15.
    tzset();
    QVERIFY(m_dir.isValid());
}

void TestFileTimes::dateText_data()
{
    // clang-format off
    QTest::addColumn<quint64>("fileTime");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QString>("text");

    const qint64 may1 = 1714555815; // 2024-05-01 09:30:15 UTC
    QTest::newRow("zero file time") << quint64(0) << qint64(0) << QStringLiteral("1601/1/1 0:0:0");
    QTest::newRow("zero file time east of UTC") << quint64(0) << qint64(9 * 3600) << QStringLiteral("1601/1/1 9:0:0");
    // Five hours west of 1601/1/1 0:0:0 falls before the range starts, so the expected text is
    // empty.
    QTest::newRow("zero file time west of UTC") << quint64(0) << qint64(-5 * 3600) << QString();
    QTest::newRow("no leading zeros") << fileTimeOf(may1) << qint64(0) << QStringLiteral("2024/5/1 9:30:15");
    // 9:30:15 plus 15 hours is 24:30:15, which rolls over to 0:30:15 on the next day.
    QTest::newRow("offset crosses midnight") << fileTimeOf(may1) << qint64(15 * 3600) << QStringLiteral("2024/5/2 0:30:15");
    // 9999999 ticks is 0.9999999 seconds, which must be cut off, not rounded up to the next
    // second.
    QTest::newRow("fraction of a second dropped") << fileTimeOf(may1) + 9999999 << qint64(0) << QStringLiteral("2024/5/1 9:30:15");
    QTest::newRow("leap day") << fileTimeOf(1709164800) << qint64(0) << QStringLiteral("2024/2/29 0:0:0");
    // The largest signed 64-bit count; adding one more hour in the next row goes past it and must
    // give empty text.
    QTest::newRow("largest convertible") << quint64(0x7FFFFFFFFFFFFFFFull) << qint64(0) << QStringLiteral("30828/9/14 2:48:5");
    QTest::newRow("largest pushed past the range") << quint64(0x7FFFFFFFFFFFFFFFull) << qint64(3600) << QString();
    // Counts with the top bit set must be refused even though they fit in quint64.
    QTest::newRow("top bit set") << quint64(0x8000000000000000ull) << qint64(0) << QString();
    // clang-format on
}

void TestFileTimes::dateText()
{
    QFETCH(quint64, fileTime);
    QFETCH(qint64, offset);
    QFETCH(QString, text);
    QCOMPARE(FileTimeToDateStr(fileTime, offset), text);
}

void TestFileTimes::readsTimesInLocalTime()
{
    const QString path = m_dir.filePath(QStringLiteral("plain.txt"));
    // File times come from the kernel's coarse clock, which may lag the wall clock by a tick.
    const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Access 1714555815 is 2024-05-01 09:30:15 UTC and write 1700000000 is 2023-11-14 22:13:20
    // UTC; both are expected nine hours later in JST.
    setTimes(path, 1714555815, 1700000000);

    const StatxFileTimes times;
    QCOMPARE(times.fileTime(path, FileTimeSource::LastAccess)
                 .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
             QStringLiteral("2024/05/01 18:30:15"));
    QCOMPARE(times.fileTime(path, FileTimeSource::LastWrite)
                 .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
             QStringLiteral("2023/11/15 07:13:20"));
    // Not every file system records a creation time; where one does, it is the file's making.
    const QDateTime created = times.fileTime(path, FileTimeSource::Creation);
    if (created.isValid()) {
        QVERIFY(created >= before);
        QVERIFY(created <= QDateTime::currentDateTime());
    }
}

void TestFileTimes::followsSymbolicLinks()
{
    const QString target = m_dir.filePath(QStringLiteral("target.txt"));
    const QString link = m_dir.filePath(QStringLiteral("link.txt"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    setTimes(target, 1600000000, 1600000000);
    QVERIFY(QFile::link(target, link));

    // The link itself was made just now, so getting 1600000000 shows the time is read from the
    // target.
    QCOMPARE(StatxFileTimes().fileTime(link, FileTimeSource::LastWrite).toSecsSinceEpoch(),
             qint64(1600000000));
}

void TestFileTimes::refusesWhatIsNoFile_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("reason");

    QTest::newRow("empty path") << QString() << int(FileTimeError::EmptyPath);
    QTest::newRow("missing file") << QStringLiteral("missing.txt") << int(FileTimeError::NotFound);
    QTest::newRow("missing folder") << QStringLiteral("nowhere/plain.txt") << int(FileTimeError::NotFound);
    // A folder is reported as NotFound, just like a path that does not exist.
    QTest::newRow("a folder") << QStringLiteral("folder") << int(FileTimeError::NotFound);
    // An embedded NUL character cannot be passed in a C path, yet it must still be reported as
    // NotFound.
    QTest::newRow("a name no path can hold") << QStringLiteral("pl") + QChar(0) + QStringLiteral("ain.txt") << int(FileTimeError::NotFound);
    // The link points at "gone", which is never created.
    QTest::newRow("dangling symbolic link") << QStringLiteral("dangling") << int(FileTimeError::NotFound);
    QTest::newRow("a file used as a folder") << QStringLiteral("plain2.txt/x") << int(FileTimeError::NotFound);
    // clang-format on
}

void TestFileTimes::refusesWhatIsNoFile()
{
    QFETCH(QString, path);
    QFETCH(int, reason);

    // The fixtures are made again for each row; mkpath succeeds when the folder already exists,
    // and the link call's failure on later rows is ignored.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    QFile plain(m_dir.filePath(QStringLiteral("plain2.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile::link(m_dir.filePath(QStringLiteral("gone")), m_dir.filePath(QStringLiteral("dangling")));

    // The empty path stays empty so that it reaches the EmptyPath check; joined to the folder, it
    // would name the temporary folder itself.
    const QString fullPath = path.isEmpty() ? path : m_dir.path() + QLatin1Char('/') + path;
    for (const FileTimeSource::Kind kind :
         {FileTimeSource::Creation, FileTimeSource::LastAccess, FileTimeSource::LastWrite}) {
        try {
            StatxFileTimes().fileTime(fullPath, kind);
            // Reached only when fileTime returns instead of throwing.
            QFAIL("no error");
        } catch (const FileTimeError &error) {
            QCOMPARE(int(error.reason()), reason);
            // The error must carry the full path exactly as it was passed.
            QCOMPARE(error.path(), fullPath);
        }
    }
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFileTimes)
#include "tst_filetimes.moc"
