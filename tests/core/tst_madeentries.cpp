#include "platform/FileIdentity.h"

#include <QtTest>

namespace {

// A file of the copy; only the inode tells them apart, as in one folder.
FileIdentity file(quint64 inode, qint64 modifiedNs = 1000)
{
    return {2049, inode, 10, modifiedNs};
}

} // namespace

class TestMadeEntries : public QObject
{
    Q_OBJECT

private slots:
    void findsEveryEntryInAnyOrder_data();
    void findsEveryEntryInAnyOrder();
};

// A file system hands out inodes in no set order (ext4 reuses freed ones),
// so the record is filled out of order and must still find each entry, also
// when entries come after a first question.
void TestMadeEntries::findsEveryEntryInAnyOrder_data()
{
    // clang-format off
    QTest::addColumn<QList<quint64>>("inodes"); // in the order the copy made them
    QTest::addColumn<int>("askedAfter");        // entries made before a first question
    QTest::newRow("rising") << QList<quint64>{11, 12, 13, 14, 15} << 5;
    QTest::newRow("falling") << QList<quint64>{15, 14, 13, 12, 11} << 5;
    QTest::newRow("one freed inode reused last") << QList<quint64>{20, 21, 22, 23, 7} << 5;
    QTest::newRow("mixed") << QList<quint64>{40, 12, 33, 90, 5, 61} << 6;
    QTest::newRow("lower ones after a question") << QList<quint64>{30, 40, 50, 10, 20} << 3;
    // clang-format on
}

void TestMadeEntries::findsEveryEntryInAnyOrder()
{
    QFETCH(QList<quint64>, inodes);
    QFETCH(int, askedAfter);
    MadeEntries made;
    for (int i = 0; i < askedAfter; ++i)
        made.add(file(inodes.at(i)));
    for (int i = 0; i < askedAfter; ++i)
        QVERIFY2(made.holds(file(inodes.at(i))), qPrintable(QString::number(inodes.at(i))));
    for (int i = askedAfter; i < inodes.size(); ++i)
        made.add(file(inodes.at(i)));

    for (const quint64 inode : std::as_const(inodes)) {
        QVERIFY2(made.holds(file(inode)), qPrintable(QString::number(inode)));
        // The same file saved over since is no longer what the copy made.
        QVERIFY(!made.holds(file(inode, 2000)));
    }
    QVERIFY(!made.holds(file(1)));
    QVERIFY(!made.holds(file(100)));
}

QTEST_GUILESS_MAIN(TestMadeEntries)
#include "tst_madeentries.moc"
