/*
 * Checks the shortcut reader against files built byte by byte with shellLinkBytes. readsFields
 * decodes generated links field by field. refusesDamagedLinks and everyTruncationIsRefused corrupt
 * or shorten one readable link from plainSpec, and survivesArbitraryBytes feeds it seeded random
 * data. The last tests go through GetLinkFileInfo on real files in a temporary folder, covering
 * the extension check, a missing file and a named pipe that must not block the reader.
 */
#include "properties/core/ShellLink.h"

#include "tst_shelllink_writer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class TestShellLink : public QObject
{
    Q_OBJECT

private slots:
    void readsFields_data();
    void readsFields();
    void refusesDamagedLinks_data();
    void refusesDamagedLinks();
    void everyTruncationIsRefused();
    void survivesArbitraryBytes();
    void readsOnlyLnkFiles_data();
    void readsOnlyLnkFiles();
    void opensOnlyRegularFiles();
};

void TestShellLink::readsFields_data()
{
    // clang-format off
    QTest::addColumn<LinkSpec>("spec");
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QString>("workDir");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("hotKey");
    QTest::addColumn<int>("showCmd");

    LinkSpec full;
    full.target = QStringLiteral("/data/報告書 2024.txt");
    full.workDir = QStringLiteral("/data");
    full.arguments = QStringLiteral("  --open \"two words\"  ");
    full.hotKey = 0x0241; // Ctrl+A
    full.showCmd = 3;
    full.unicodeLinkInfo = true;
    // unicodeLinkInfo adds a UTF-16 copy of the path beside the 8-bit one, and the spaces at both
    // ends of the arguments must come back unchanged.
    QTest::newRow("unicode everywhere") << full << full.target << full.workDir << full.arguments << 0x0241 << 3;

    LinkSpec ansi;
    ansi.target = QStringLiteral("/data/plain.txt");
    ansi.workDir = QStringLiteral("/work dir");
    ansi.arguments = QStringLiteral("-v");
    // These texts are ASCII, so toLocal8Bit in the writer gives the same bytes whatever the local
    // 8-bit encoding.
    ansi.unicodeStrings = false;
    ansi.showCmd = 7;
    QTest::newRow("8-bit texts") << ansi << ansi.target << ansi.workDir << ansi.arguments << 0 << 7;

    LinkSpec suffix;
    suffix.target = QStringLiteral("/share/");
    suffix.pathSuffix = QStringLiteral("folder/file.txt");
    // Base path and suffix are expected to be joined directly: "/share/" plus "folder/file.txt"
    // gives "/share/folder/file.txt", and showCmd stays at its default of 1.
    QTest::newRow("path suffix appended") << suffix << QStringLiteral("/share/folder/file.txt") << QString() << QString() << 0 << 1;

    LinkSpec noInfo;
    noInfo.arguments = QStringLiteral("x");
    // With an empty target the writer sets no link-info flag and writes no link info, so the file
    // name is empty while the argument string still reads back.
    QTest::newRow("no link info: no target") << noInfo << QString() << QString() << QStringLiteral("x") << 0 << 1;

    LinkSpec ignored = ansi;
    ignored.forceNoLinkInfo = true;
    ignored.unicodeStrings = true;
    // Link info and its flag are still written, but flag 0x100 is set as well; the target must be
    // dropped while working folder, arguments and show command 7 from the copied spec remain.
    QTest::newRow("link info marked to be ignored") << ignored << QString() << ignored.workDir << ignored.arguments << 0 << 7;

    LinkSpec oddShow;
    oddShow.target = QStringLiteral("/x");
    oddShow.showCmd = 5;
    QTest::newRow("undefined show command means normal") << oddShow << QStringLiteral("/x") << QString() << QString() << 0 << 1;

    LinkSpec longArgs;
    longArgs.target = QStringLiteral("/x");
    longArgs.arguments = QString(1500, QLatin1Char('a'));
    // 1500 characters of arguments come back as the first 1024.
    QTest::newRow("texts cut to 1024 characters") << longArgs << QStringLiteral("/x") << QString() << QString(1024, QLatin1Char('a')) << 0 << 1;
    // clang-format on
}

void TestShellLink::readsFields()
{
    QFETCH(LinkSpec, spec);
    QFETCH(QString, filename);
    QFETCH(QString, workDir);
    QFETCH(QString, arguments);
    QFETCH(int, hotKey);
    QFETCH(int, showCmd);

    // Bytes are parsed in memory here, so no file or extension check is involved.
    const std::optional<TLinkFileInfo> info = parseShellLink(shellLinkBytes(spec));
    QVERIFY(info);
    QCOMPARE(info->Filename, filename);
    QCOMPARE(info->WorkDir, workDir);
    QCOMPARE(info->Arguments, arguments);
    QCOMPARE(int(info->Hotkey), hotKey);
    QCOMPARE(info->ShowCmd, showCmd);
}

namespace {
// Uses every optional part the damage rows touch: a target with Unicode link info, a working
// folder and arguments.
LinkSpec plainSpec()
{
    LinkSpec spec;
    spec.target = QStringLiteral("/data/plain.txt");
    spec.workDir = QStringLiteral("/data");
    spec.arguments = QStringLiteral("-v");
    spec.unicodeLinkInfo = true;
    return spec;
}

// Writes four bytes little-endian at offset at; the caller keeps at + 4 within the array.
void put32(QByteArray &bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Where the link info starts in shellLinkBytes: after the header and the id list.
constexpr int LinkInfoAt = 76 + 2 + 6;
} // namespace

void TestShellLink::refusesDamagedLinks_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");

    // Every row changes a copy of this readable link, so each differs from an accepted file only
    // by the damage its name gives.
    const QByteArray good = shellLinkBytes(plainSpec());
    QTest::newRow("empty") << QByteArray();
    // Forty bytes stop inside the 76-byte header.
    QTest::newRow("header only part") << good.left(40);

    QByteArray size = good;
    // Offset 0 holds the header size, which the writer puts as 0x4C; 0x4D must be refused.
    put32(size, 0, 0x4D);
    QTest::newRow("wrong header size") << size;

    QByteArray clsid = good;
    // Byte 10 lies inside the 16-byte class id at offsets 4 to 19.
    clsid[10] = 'x';
    QTest::newRow("wrong class id") << clsid;

    QByteArray idList = good;
    // Offsets 76 and 77 hold the id list's 16-bit size; 0xFFFF promises 65535 bytes, far more than
    // the file has.
    idList[76] = char(0xFF);
    idList[77] = char(0xFF);
    QTest::newRow("id list longer than the file") << idList;

    QByteArray infoTooLarge = good;
    // The link info starts with its total size.
    put32(infoTooLarge, LinkInfoAt, 0x7FFFFFFF);
    QTest::newRow("link info longer than the file") << infoTooLarge;

    QByteArray infoTooSmall = good;
    // Eight is smaller than the 0x24-byte header of plainSpec's Unicode link info.
    put32(infoTooSmall, LinkInfoAt, 8);
    QTest::newRow("link info shorter than its header") << infoTooSmall;

    LinkSpec ansiInfo = plainSpec();
    // Without Unicode link info the header ends at 0x1C and holds no Unicode offsets; the base
    // path offset sits at 16 within the link info.
    ansiInfo.unicodeLinkInfo = false;
    QByteArray baseOffset = shellLinkBytes(ansiInfo);
    put32(baseOffset, LinkInfoAt + 16, 0xFFFFFFF0);
    QTest::newRow("base path offset outside the link info") << baseOffset;

    QByteArray unicodeOffset = good;
    // Offset 28 within the link info is the Unicode base path offset, present only because
    // plainSpec sets unicodeLinkInfo.
    put32(unicodeOffset, LinkInfoAt + 28, 0x80000000);
    QTest::newRow("unicode path offset outside the link info") << unicodeOffset;

    // The base path's terminating zero replaced, and every later byte of the link info too.
    QByteArray unterminated = good;
    // Size and base offset are read back from the good bytes, so the loop covers exactly the path
    // strings, whatever their lengths: 8-bit base path, suffix and both Unicode copies.
    quint32 infoSize = qFromLittleEndian<quint32>(good.constData() + LinkInfoAt);
    quint32 base = qFromLittleEndian<quint32>(good.constData() + LinkInfoAt + 16);
    for (quint32 i = base; i < infoSize; ++i)
        unterminated[int(LinkInfoAt + i)] = 'x';
    QTest::newRow("path without terminating zero") << unterminated;

    QByteArray count = good;
    // The name string's 16-bit character count starts right after the link info; 0xFF then 0x7F
    // makes it 0x7FFF, 32767 characters.
    const int nameCountAt = LinkInfoAt + int(infoSize);
    count[nameCountAt] = char(0xFF);
    count[nameCountAt + 1] = char(0x7F);
    QTest::newRow("string longer than the file") << count;
    // clang-format on
}

void TestShellLink::refusesDamagedLinks()
{
    QFETCH(QByteArray, bytes);
    // Each damaged array must give an empty optional, not a partial result.
    QVERIFY(!parseShellLink(bytes));
}

void TestShellLink::everyTruncationIsRefused()
{
    // Everything up to the last string is needed; only the trailing extra data may be missing.
    const QByteArray good = shellLinkBytes(plainSpec());
    QVERIFY(parseShellLink(good));
    // The last four bytes are the terminal extra-data block, so each shorter prefix cuts into a
    // string or an earlier part; the message names the length that was wrongly accepted.
    for (int length = 0; length < good.size() - 4; ++length)
        QVERIFY2(!parseShellLink(good.left(length)), qPrintable(QString::number(length)));
}

void TestShellLink::survivesArbitraryBytes()
{
    // A fixed seed makes each round repeat exactly when a failure has to be traced.
    QRandomGenerator random(20240501);
    const QByteArray good = shellLinkBytes(plainSpec());
    for (int round = 0; round < 5000; ++round) {
        QByteArray bytes = good;
        // Odd rounds change 1 to 7 random bytes. Even rounds keep the first 20 bytes, header size
        // and class id, and append 0 to 199 random bytes, so the parser passes its first checks
        // and then meets random data.
        if (round % 2) {
            for (int flips = random.bounded(1, 8); flips > 0; --flips)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        } else {
            bytes = bytes.left(20) + QByteArray(random.bounded(200), '\0');
            for (int i = 20; i < bytes.size(); ++i)
                bytes[i] = char(random.bounded(256));
        }
        const std::optional<TLinkFileInfo> info = parseShellLink(bytes);
        // Random data may still form a readable link; then only the 1024-character limit on texts
        // is checked, while a crash or hang fails the test by itself.
        if (info) {
            QVERIFY(info->Filename.size() <= 1024);
            QVERIFY(info->Arguments.size() <= 1024);
        }
    }
}

void TestShellLink::readsOnlyLnkFiles_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("read");

    QTest::newRow("lower case") << QStringLiteral("a.lnk") << true;
    QTest::newRow("upper case") << QStringLiteral("A.LNK") << true;
    QTest::newRow("mixed case") << QStringLiteral("a.Lnk") << true;
    QTest::newRow("other extension") << QStringLiteral("a.lnk.txt") << false;
    QTest::newRow("no extension") << QStringLiteral("lnk") << false;
    // Full-width letters look like "lnk" but are other code points, so the extension match must
    // not fold them.
    QTest::newRow("full-width letters") << QStringLiteral("a.ｌｎｋ") << false;
    // clang-format on
}

void TestShellLink::readsOnlyLnkFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, read);

    QTemporaryDir dir;
    // The same link bytes go under each name, so only the name decides whether the target is read.
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(shellLinkBytes(plainSpec()));
    file.close();

    QCOMPARE(GetLinkFileInfo(file.fileName()).Filename, read ? plainSpec().target : QString());
    // A missing file with the right extension gives an empty result, not an error.
    QCOMPARE(GetLinkFileInfo(dir.filePath(QStringLiteral("missing.lnk"))).Filename, QString());
}

// A pipe named like a shortcut would hold the reader until something writes
// into it; the report must not wait for that.
void TestShellLink::opensOnlyRegularFiles()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.lnk"));
    // The pipe carries the .lnk extension, so the extension check alone does not turn it away.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    // Frees a reader stuck on the pipe, so a failure ends instead of hanging.
    std::atomic<bool> returned{false};
    // Polls every 20 ms until the reader has returned or 3 seconds have passed. Opening the write
    // end then releases a reader blocked in its own open, and closing at once gives it end of
    // file.
    std::thread writer([&returned, path = QFile::encodeName(pipe)] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!returned && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // With no reader, a nonblocking open for writing fails, hence the check before closing.
        const int fd = open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            close(fd);
    });

    const auto start = std::chrono::steady_clock::now();
    const TLinkFileInfo info = GetLinkFileInfo(pipe);
    const auto waited = std::chrono::steady_clock::now() - start;
    // Set only after the time is taken, so the writer's release cannot shorten the measured wait.
    returned = true;
    writer.join();

    // A blocked reader is released only after 3 seconds, more than this 2-second limit, so
    // blocking fails here instead of hanging.
    QVERIFY(waited < std::chrono::seconds(2));
    QCOMPARE(info.Filename, QString());
    // Nothing was read, so the hot key keeps its zero default.
    QCOMPARE(info.Hotkey, quint16(0));
}

QTEST_GUILESS_MAIN(TestShellLink)
#include "tst_shelllink.moc"
