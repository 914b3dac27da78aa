#include "platform/RegularFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(RegularFileRead::Status)

class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    void sizeLimit_data();
    void sizeLimit();
    void readTakesWhatTheFileHolds_data();
    void readTakesWhatTheFileHolds();
};

void TestRegularFile::sizeLimit_data()
{
    // clang-format off
    QTest::addColumn<QString>("path"); // empty: a file of `bytes` in a temporary folder
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<RegularFileRead::Status>("status");

    QTest::newRow("exactly the limit") << QString() << QByteArray(16, 'a') << RegularFileRead::Read;
    QTest::newRow("one byte more") << QString() << QByteArray(17, 'a') << RegularFileRead::TooLarge;
    // A kernel file says it has no size and gives far more when read.
    QTest::newRow("size 0, more inside") << QStringLiteral("/proc/self/status") << QByteArray()
                                         << RegularFileRead::TooLarge;
    // clang-format on
}

// A file larger than the limit gives nothing at all: never its first part,
// which a later write would put back as the whole file.
void TestRegularFile::sizeLimit()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    QFETCH(RegularFileRead::Status, status);
    QTemporaryDir dir;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("Vantiro.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    const RegularFileRead read = readRegularFile(path, 16);

    QCOMPARE(read.status, status);
    QCOMPARE(read.bytes, status == RegularFileRead::Read ? bytes : QByteArray());
}

void TestRegularFile::readTakesWhatTheFileHolds_data()
{
    // clang-format off
    QTest::addColumn<QString>("path"); // empty: a file of the content below
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("maxBytes");

    QTest::newRow("a small file under a large limit") << QString() << QByteArray("[Setting]\r\n") << qint64(1 << 20);
    QTest::newRow("an empty file") << QString() << QByteArray() << qint64(1 << 20);
    QTest::newRow("a file at the limit") << QString() << QByteArray(4096, 'a') << qint64(4096);
    // Kernel files report no size and still hold text.
    QTest::newRow("a kernel file") << QStringLiteral("/proc/self/cmdline") << QByteArray() << qint64(1 << 20);
    // clang-format on
}

void TestRegularFile::readTakesWhatTheFileHolds()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(qint64, maxBytes);
    QTemporaryDir dir;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("file"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        content = file.readAll();
        QVERIFY(!content.isEmpty());
    }

    const RegularFileRead read = readRegularFile(path, maxBytes);
    QCOMPARE(read.status, RegularFileRead::Read);
    QCOMPARE(read.bytes, content);
    // Every read of a settings or list file used to hold a buffer of the
    // whole limit, whatever the file's size.
    QVERIFY2(read.bytes.capacity() <= 2 * content.size() + 64,
             qPrintable(QString::number(read.bytes.capacity())));
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
