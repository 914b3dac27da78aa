#include "platform/RegularFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    void readTakesWhatTheFileHolds_data();
    void readTakesWhatTheFileHolds();
};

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
