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

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
