#include "platform/Clock.h"
#include "properties/core/CompoundDirectory.h"
#include "properties/core/DocumentReaders.h"
#include "properties/core/OfficeReader.h"
#include "properties/core/PropertyReport.h"

#include "tst_propertysets_fixtures.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace fixture;

namespace {

constexpr quint32 None = 0xFFFFFFFF;

// An entry's links to its left and right siblings and its first child.
struct Links
{
    quint32 left = None, right = None, child = None;
};
using Directory = QList<Links>;

constexpr quint32 EndOfChain = 0xFFFFFFFE;

// The header of a compound file of 512-byte sectors: the count of allocation
// table sectors, the directory's first sector, the table's first sectors
// (the header's slots), and the first of the extra sectors that list more.
QByteArray compoundHeader(quint32 fatCount, quint32 directorySector, const QList<quint32> &fatSlots,
                          quint32 firstExtra = EndOfChain, quint32 extraCount = 0)
{
    QByteArray header = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0') + u16(0x3E)
        + u16(3) + u16(0xFFFE) + u16(9) + u16(6) + QByteArray(6, '\0') + u32(0) + u32(fatCount)
        + u32(directorySector) + u32(0) + u32(4096) + u32(EndOfChain) + u32(0) + u32(firstExtra)
        + u32(extraCount);
    for (qsizetype i = 0; i < 109; ++i)
        header += u32(i < fatSlots.size() ? fatSlots.at(i) : None);
    return header;
}

// A compound file of 512-byte sectors: the header, the allocation table, then
// the directory (entry 0 the root, the others storages), chained in order.
QByteArray compoundFile(const Directory &entries)
{
    const quint32 directorySectors = quint32((entries.size() + 3) / 4);
    quint32 fatSectors = 1;
    while (fatSectors * 128 < fatSectors + directorySectors)
        ++fatSectors;
    QList<quint32> fatSlots;
    for (quint32 i = 0; i < fatSectors; ++i)
        fatSlots.append(i);
    const QByteArray header = compoundHeader(fatSectors, fatSectors, fatSlots);

    QByteArray fat;
    for (quint32 i = 0; i < fatSectors * 128; ++i) {
        const quint32 directoryIndex = i - fatSectors;
        fat += u32(i < fatSectors                               ? 0xFFFFFFFD
                       : directoryIndex + 1 < directorySectors  ? i + 1
                       : directoryIndex + 1 == directorySectors ? 0xFFFFFFFE
                                                                : None);
    }

    QByteArray directory;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString name = i == 0 ? QStringLiteral("Root Entry") : QStringLiteral("S%1").arg(i);
        QByteArray entry(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
        entry += u16(0);
        entry.append(64 - entry.size(), '\0');
        entry += u16(quint16(name.size() * 2 + 2)) + char(i == 0 ? 5 : 1) + char(1)
            + u32(entries[i].left) + u32(entries[i].right) + u32(entries[i].child)
            + QByteArray(36, '\0') + u32(i == 0 ? 0xFFFFFFFE : 0) + u32(0) + u32(0);
        directory += entry;
    }
    directory.append(qsizetype(directorySectors) * 512 - directory.size(), '\0');
    return header + fat + directory;
}

// The root and n storages, each the first child of the one before.
Directory nested(int n)
{
    Directory entries(n + 1);
    for (int i = 0; i < n; ++i)
        entries[i].child = quint32(i + 1);
    return entries;
}

// The root and n storages under it, each the right sibling of the one before.
Directory siblings(int n)
{
    Directory entries(n + 1);
    entries[0].child = 1;
    for (int i = 1; i < n; ++i)
        entries[i].right = quint32(i + 1);
    return entries;
}

// A compound file that claims size bytes but holds only its first sectors,
// the rest a hole: the allocation table's first sector in sector 0, the root
// alone in sector 1, and from sector 2 on the extra sectors that list more of
// the table, each naming as its next the value given in chain.
bool writeSparseCompoundFile(const QString &path, qint64 size, quint32 fatCount,
                             const QList<quint32> &chain)
{
    QByteArray bytes = compoundFile(nested(0));
    bytes.replace(
        0, 512,
        compoundHeader(fatCount, 1, {0}, chain.isEmpty() ? EndOfChain : 2, quint32(chain.size())));
    for (const quint32 next : chain)
        bytes += QByteArray(127 * 4, char(0xFF)) + u32(next);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && file.resize(size);
}

// The chain that lists the allocation table's sectors from sector 2 on, through count sectors.
QList<quint32> tableChain(quint32 count)
{
    QList<quint32> chain;
    for (quint32 next = 3; next < 2 + count; ++next)
        chain.append(next);
    return chain << EndOfChain;
}

// 256 MB and a sector: 524,288 sectors after the header, mapped by 4096
// table sectors (2 MB), the largest table that is read.
constexpr qint64 LargestRead = qint64(256 << 20) + 512;

// Processor seconds and peak memory of this process so far.
QPair<double, long> usage()
{
    rusage now = {};
    getrusage(RUSAGE_SELF, &now);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(now.ru_utime) + seconds(now.ru_stime), now.ru_maxrss};
}

// A buffer that counts the reads that reach it.
class ReadCounter : public QBuffer
{
public:
    using QBuffer::QBuffer;
    int reads = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        ++reads;
        return QBuffer::readData(data, maxSize);
    }
};

} // namespace

class TestCompoundDirectory : public QObject
{
    Q_OBJECT

private slots:
    void depth_data();
    void depth();
    void writtenByLibgsf_data();
    void writtenByLibgsf();
    void longDirectoryChainFailsFast();
    void tableClaims_data();
    void tableClaims();
    void documentPastTheTableCap_data();
    void documentPastTheTableCap();
    void longSiblingChainIsADocument();
    void deepDirectoryIsNoDocument();
};

void TestCompoundDirectory::depth_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shallow");

    QTest::newRow("root alone") << compoundFile(nested(0)) << true;
    QTest::newRow("storages nested to the limit") << compoundFile(nested(8)) << true;
    QTest::newRow("storages nested past the limit") << compoundFile(nested(9)) << false;
    QTest::newRow("a long chain of siblings is one level") << compoundFile(siblings(300)) << true;
    Directory deepUnderSiblings = siblings(20);
    for (int i = 20; i < 29; ++i)
        deepUnderSiblings.append(Links{});
    for (int i = 20; i < 28; ++i)
        deepUnderSiblings[i].child = quint32(i + 1); // the last sibling's storages nest 9 deep
    QTest::newRow("storages nested past the limit below a chain of siblings") << compoundFile(deepUnderSiblings) << false;
    QTest::newRow("a balanced tree of many entries")
        << compoundFile({{None, None, 2}, {None, None, None}, {1, 3, None}, {None, None, None}}) << true;

    Directory ring = nested(3);
    ring[3].child = 1;
    QTest::newRow("a ring of storages") << compoundFile(ring) << false;
    Directory shared = siblings(3);
    shared[2].child = 3;
    QTest::newRow("an entry reached twice") << compoundFile(shared) << false;
    Directory outside = nested(1);
    outside[1].right = 40;
    QTest::newRow("a link past the directory") << compoundFile(outside) << false;
    QTest::newRow("more entries than a real directory holds") << compoundFile(Directory(16385)) << false;

    const QByteArray good = compoundFile(nested(2));
    QTest::newRow("directory cut off") << good.left(1024) << false;
    QByteArray ringChain = good;
    ringChain.replace(512 + 4, 4, u32(1)); // the directory's sector leads back to itself
    QTest::newRow("directory chain in a ring") << ringChain << false;
    QByteArray badShift = good;
    badShift.replace(0x1E, 2, u16(30));
    QTest::newRow("sector size out of range") << badShift << false;
    QByteArray manyFat = good;
    manyFat.replace(0x2C, 4, u32(0x7FFFFFFF));
    QTest::newRow("more table sectors than the file holds") << manyFat << false;
    QTest::newRow("not a compound file") << QByteArray("PK\x03\x04") + QByteArray(600, 'x') << false;
    // clang-format on
}

void TestCompoundDirectory::depth()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shallow);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(compoundDirectoryIsShallow(buffer, 8), shallow);
}

void TestCompoundDirectory::writtenByLibgsf_data()
{
    QTest::addColumn<unsigned>("sectorSize");
    QTest::newRow("512-byte sectors") << 512u;
    QTest::newRow("4096-byte sectors, the header's sector padded") << 4096u;
}

void TestCompoundDirectory::writtenByLibgsf()
{
    QFETCH(unsigned, sectorSize);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sets.doc"));
    QVERIFY(
        writeContainer(path,
                       {{summaryStream(), stream(SummaryId, {{2, lpstr("T")}})},
                        {QStringLiteral("Folder/Inner/Data"), QByteArray(5000, 'd')},
                        {documentSummaryStream(), stream(DocumentSummaryId, {{2, lpstr("C")}})}},
                       false, sectorSize));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(compoundDirectoryIsShallow(file));
}

void TestCompoundDirectory::longDirectoryChainFailsFast()
{
    // A directory chain through 13,000 sectors: refused once it is longer than
    // the largest directory, each table sector read once on the way.
    QByteArray bytes = compoundFile(Directory(52000));
    ReadCounter file(&bytes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!compoundDirectoryIsShallow(file));
    QVERIFY2(file.reads <= 16384 * 128 / 512 + 109 + 1, qPrintable(QString::number(file.reads)));
}

void TestCompoundDirectory::tableClaims_data()
{
    // clang-format off
    QTest::addColumn<qint64>("size");
    QTest::addColumn<quint32>("fatCount");
    QTest::addColumn<QList<quint32>>("chain");
    QTest::addColumn<bool>("shallow");

    QTest::addColumn<bool>("tooLarge"); // refused for its size alone

    const qint64 gigabytes16 = qint64(16) << 30;
    QTest::newRow("16 GB claimed, a table as large as the file, its extra sector naming itself")
        << gigabytes16 << quint32(gigabytes16 / 512 - 1) << QList<quint32>{2} << false << false;
    // libgsf reads the whole table on opening: one of 128 MB holds the window for seconds.
    QTest::newRow("16 GB claimed, a table as large as it takes, listed in order")
        << gigabytes16 << quint32(gigabytes16 / 512 / 128) << tableChain(2064) << false << true;
    QTest::newRow("the largest table read") << LargestRead << 4096u << tableChain(32) << true << false;
    QTest::newRow("one table sector more") << LargestRead + 512 << 4097u << tableChain(32) << false << true;
    // 1 MB: 2047 sectors after the header, mapped by 16 table sectors.
    QTest::newRow("a table as large as it takes to map the file") << qint64(1 << 20) << 16u << QList<quint32>{} << true << false;
    QTest::newRow("a table larger than it takes to map the file") << qint64(1 << 20) << 17u << QList<quint32>{} << false << false;
    // 16 MB: 256 table sectors, 109 in the header and the rest in two extra sectors.
    QTest::newRow("a table listed through two extra sectors")
        << qint64(16 << 20) << 256u << QList<quint32>{3, EndOfChain} << true << false;
    QTest::newRow("a table whose extra sector names itself")
        << qint64(16 << 20) << 256u << QList<quint32>{2} << false << false;
    // 32 MB: 512 table sectors, 403 of them listed in four extra sectors.
    QTest::newRow("a table whose extra sectors form a ring")
        << qint64(32 << 20) << 512u << QList<quint32>{3, 2} << false << false;
    // clang-format on
}

void TestCompoundDirectory::tableClaims()
{
    QFETCH(qint64, size);
    QFETCH(quint32, fatCount);
    QFETCH(QList<quint32>, chain);
    QFETCH(bool, shallow);
    QFETCH(bool, tooLarge);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("claims.msg"));
    QVERIFY(writeSparseCompoundFile(path, size, fatCount, chain));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));

    // What the file claims costs nothing: the window answers at once.
    const auto before = usage();
    QCOMPARE(compoundDirectoryIsShallow(file), shallow);
    const auto after = usage();
    QVERIFY2(after.first - before.first < 0.2,
             qPrintable(QString::number(after.first - before.first)));
    QVERIFY2(after.second - before.second < 8 * 1024,
             qPrintable(QString::number(after.second - before.second)));
    QCOMPARE(compoundFileTooLarge(file), tooLarge);
}

void TestCompoundDirectory::documentPastTheTableCap_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<quint32>("fatCount");
    QTest::addColumn<QList<quint32>>("chain");
    QTest::addColumn<bool>("read");

    QTest::newRow("a .doc with the largest table read") << "large.doc" << LargestRead << 4096u << tableChain(32) << true;
    QTest::newRow("a .doc one table sector past it") << "larger.doc" << LargestRead + 512 << 4097u << tableChain(32) << false;
    QTest::newRow("a .xls one table sector past it") << "larger.xls" << LargestRead + 512 << 4097u << tableChain(32) << false;
    QTest::newRow("a .xls of 16 GB") << "huge.xls" << (qint64(16) << 30) << 262144u << tableChain(2064) << false;
    QTest::newRow("a .xlt one table sector past it, read for its property sets")
        << "larger.xlt" << LargestRead + 512 << 4097u << tableChain(32) << false;
    // clang-format on
}

void TestCompoundDirectory::documentPastTheTableCap()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(quint32, fatCount);
    QFETCH(QList<quint32>, chain);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeSparseCompoundFile(path, size, fatCount, chain));

    const SystemClock clock;
    DocumentReaders readers(clock);
    FakeFileTimes times;
    PropertyReport report(times);
    readers.install(report);
    const PropertyReport::Result result = report.build(path, 1);

    // A valid document too large to read is one without properties, not a damaged one.
    const QStringList body = read ? englishBlock(QStringList(14))
                                  : QStringList{QStringLiteral("Unable to get detailed properties"),
                                                QStringLiteral("Please check the application that "
                                                               "can create or read the file.")};
    QCOMPARE(result.lines,
             header(name) + body + QStringList{QString()} + fileTimesBlock()
                 + QStringList{QString()});
    QVERIFY(result.complete);
}

void TestCompoundDirectory::longSiblingChainIsADocument()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chain.doc"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(compoundFile(siblings(16000)));
    file.close();

    // Writers that do not balance the tree link a storage's streams in one chain.
    OfficeReader reader(OfficeReader::TextDocument, QLocale::c());
    QStringList lines;
    ReportPass pass(path, 1, lines);
    reader.read(pass);
    QVERIFY(pass.Opened);
}

void TestCompoundDirectory::deepDirectoryIsNoDocument()
{
    // Fifty thousand nested storages: walked by recursion, the stack would overflow.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.doc"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(compoundFile(nested(50000)));
    file.close();

    OfficeReader reader(OfficeReader::TextDocument, QLocale::c());
    FakeFileTimes times;
    PropertyReport report(times);
    report.setReader(PropertyReport::TextDocumentRoute, &reader);
    const PropertyReport::Result result = report.build(path, 1);
    QVERIFY(result.complete);
    QCOMPARE(result.lines,
             header(QStringLiteral("deep.doc")) + englishBlock(QStringList(14))
                 + QStringList{QString()} + fileTimesBlock() + QStringList{QString()});
}

QTEST_GUILESS_MAIN(TestCompoundDirectory)
#include "tst_compounddirectory.moc"
