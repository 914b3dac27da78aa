/*
 * Data-driven Qt tests for the property-set code. The fixture helpers build raw property-set
 * streams or whole compound files, and the tests check them in three ways. Some parse the bytes
 * directly with PropertySetStream and its section reads. Others run PropertySetReader through
 * PropertyReport or a ReportPass and compare the output lines with the expected lines. The rest
 * expect PropertySetError to be thrown. initTestCase must run first: it fixes the time zone that
 * every expected date depends on and checks the temporary directory that writeCompound and the
 * file-based tests write into.
 */
#include "properties/core/PropertyReport.h"
#include "properties/core/PropertySetReader.h"
#include "properties/core/PropertySetStream.h"

#include "FixedClock.h"
#include "tst_propertysets_fixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <time.h>

using namespace fixture;

namespace {

// Code-page property value as a 16-bit signed integer; property 1 carries the code page in every
// set built here.
const QByteArray CodePage1252 = i2(1252);

// Unix seconds of 2024-05-01 09:30:15 UTC and 2023-12-31 23:59:59 UTC.
constexpr qint64 May1 = 1714555815;
// Shown nine hours later in the fixed zone: 2023-12-31 23:59:59 UTC becomes 2024/1/1 8:59:59, and
// May1 becomes 2024/5/1 18:30:15.
constexpr qint64 NewYearsEve = 1704067199;

// Summary set with a code page, texts in the 8-bit kind, and two file times under ids 12 and 13,
// which feed the last two expected values.
Properties fullSummary()
{
    return {{1, CodePage1252},
            {2, lpstr("Quarterly figures")},
            {3, lpstr("Sales")},
            {4, lpstr("Aiko")},
            {5, lpstr("north; q2")},
            {6, lpstr("Draft")},
            {8, lpstr("Ben")},
            {9, lpstr("7")},
            {12, fileTime(fileTimeOf(NewYearsEve))},
            {13, fileTime(fileTimeOf(May1))},
            {18, lpstr("Microsoft Excel")}};
}

// Document summary set whose ids 2, 14 and 15 supply the values at indexes 3, 11 and 10 of
// FullValues.
Properties fullDocumentSummary()
{
    return {
        {1, CodePage1252}, {2, lpstr("Reports")}, {14, lpstr("Chiyo")}, {15, lpstr("Murenkai")}};
}

// The fourteen values englishBlock lays out, in its order rather than by property id: index 3 and
// indexes 10 to 11 come from the document summary, index 8 stays empty because neither set
// supplies it, and the last two are the dates of ids 12 and 13.
const QStringList FullValues = {"Quarterly figures",
                                "Sales",
                                "north; q2",
                                "Reports",
                                "Draft",
                                "Aiko",
                                "Ben",
                                "7",
                                QString(),
                                "Microsoft Excel",
                                "Murenkai",
                                "Chiyo",
                                "2024/1/1 8:59:59",
                                "2024/5/1 18:30:15"};

// Lines expected when no property set is found, including for plain files and damaged summaries.
const QStringList NoProperties = {
    QStringLiteral("Unable to get detailed properties"),
    QStringLiteral("Please check the application that can create or read the file.")};

// An empty media set still prints every label: numbers read as 0, and the production date reads as
// the zero file time, 1601-01-01 00:00 UTC, shifted nine hours.
const QStringList EmptyMediaLines = {
    "Media file",      "  Supplier: ", "  Source: ",
    "  Sequence no: ", "  Project: ",  "  Status: 0",
    "  Owner: ",       "  Rating: ",   "  Production: 1601/1/1 9:0:0",
    "  Copyright: "};

} // namespace

// Test object whose private slots QTest runs in declaration order, each *_data slot supplying rows
// for the slot of the same name; m_dir holds every file the tests write.
class TestPropertySets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void streamNames_data();
    void streamNames();
    void report_data();
    void report();
    void codePages_data();
    void codePages();
    void damagedStreams_data();
    void damagedStreams();
    void typedReads_data();
    void typedReads();
    void damagedContainers_data();
    void damagedContainers();
    void kernelFileIsNotRead();

private:
    QString writeCompound(const QString &name, const Members &members);
    QTemporaryDir m_dir;
};

void TestPropertySets::initTestCase()
{
    // A zone without daylight saving, so the dates are fixed.
    qputenv("TZ", "JST-9");
    // tzset makes the new TZ value take effect for the C time functions in this process before any
    // date is formatted.
    tzset();
    QVERIFY(m_dir.isValid());
}

QString TestPropertySets::writeCompound(const QString &name, const Members &members)
{
    const QString path = m_dir.filePath(name);
    // Removing any earlier file first means the file at this name is built fresh each time, even
    // when a name is reused.
    QFile::remove(path);
    // An empty path signals failure, so callers must QVERIFY that the result is non-empty before
    // using it.
    if (!writeContainer(path, members, false))
        return {};
    return path;
}

void TestPropertySets::streamNames_data()
{
    // clang-format off
    QTest::addColumn<QUuid>("formatId");
    QTest::addColumn<QString>("name");

    // Every expected name starts with the character of code 5, followed by 26 characters of 5 bits
    // each.
    const QChar five(5);
    QTest::newRow("summary") << SummaryId << five + QStringLiteral("SummaryInformation");
    QTest::newRow("document summary") << DocumentSummaryId << five + QStringLiteral("DocumentSummaryInformation");
    // Each character encodes 5 bits, with 'a' to 'z' for 0 to 25 and '0' to '5' for 26 to 31, so
    // an all-zero id gives 26 'a's.
    QTest::newRow("all bits clear") << QUuid() << five + QString(26, QLatin1Char('a'));
    // 128 set bits and two zero bits of padding: the last group holds three bits.
    QTest::newRow("all bits set") << QUuid(QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"))
                                  << five + QString(25, QLatin1Char('5')) + QLatin1Char('h');
    // Bit 0 falls in the first group with value 1, giving 'b'.
    QTest::newRow("lowest bit first") << QUuid(QStringLiteral("{00000001-0000-0000-0000-000000000000}"))
                                      << five + QLatin1Char('b') + QString(25, QLatin1Char('a'));
    // 0x20 is bit 5, the lowest bit of the second group, so that group becomes 'b'.
    QTest::newRow("sixth bit opens the second group") << QUuid(QStringLiteral("{00000020-0000-0000-0000-000000000000}"))
                                                      << five + QStringLiteral("ab") + QString(24, QLatin1Char('a'));
    // The first field is stored little endian: its top byte is the fourth in the stream (bit 24).
    QTest::newRow("first field little endian") << QUuid(QStringLiteral("{01000000-0000-0000-0000-000000000000}"))
                                               << five + QStringLiteral("aaaaq") + QString(21, QLatin1Char('a'));
    // 0x80 in the last byte is bit 127; the last group covers bits 125 to 127, so its value is 4
    // and its character is 'e'.
    QTest::newRow("last bytes in order") << QUuid(QStringLiteral("{00000000-0000-0000-0000-000000000080}"))
                                         << five + QString(25, QLatin1Char('a')) + QLatin1Char('e');
    // clang-format on
}

void TestPropertySets::streamNames()
{
    QFETCH(QUuid, formatId);
    QFETCH(QString, name);
    // Worked case: byte 3 holding 0x01 is bit 24, bit 4 of the fifth group (bits 20 to 24), so
    // that group has value 16 and reads 'q'.
    QCOMPARE(propertySetStreamName(formatId), name);
}

void TestPropertySets::report_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<Members>("members");
    QTest::addColumn<QStringList>("lines"); // between the header and the file times

    // Pairs a set's derived stream name with its bytes, so most rows place each set under its
    // standard name.
    const auto set = [](const QUuid &id, const Properties &properties) {
        return QPair<QString, QByteArray>(propertySetStreamName(id), stream(id, properties));
    };

    QTest::newRow("summary and document summary") << "book.xlt"
        << Members{set(SummaryId, fullSummary()), set(DocumentSummaryId, fullDocumentSummary())}
        << englishBlock(FullValues);

    QStringList summaryOnly = FullValues;
    // Indexes 3, 10 and 11 are the document-summary values, so they go empty when only the summary
    // set is stored.
    summaryOnly[3] = summaryOnly[10] = summaryOnly[11] = QString();
    QTest::newRow("summary only") << "old.doc" << Members{set(SummaryId, fullSummary())} << englishBlock(summaryOnly);

    QTest::newRow("document summary only: summary values and dates stay empty") << "notes.dot"
        << Members{set(DocumentSummaryId, fullDocumentSummary())}
        << englishBlock({{}, {}, {}, "Reports", {}, {}, {}, {}, {}, {}, "Murenkai", "Chiyo", {}, {}});

    QTest::newRow("absent summary properties: empty texts, zero-time dates") << "bare.doc"
        << Members{set(SummaryId, {{1, CodePage1252}})}
        << englishBlock({{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "1601/1/1 9:0:0", "1601/1/1 9:0:0"});

    // The document summary's stream also carries the user-defined section.
    QTest::newRow("document summary beside the user-defined section") << "two.doc"
        << Members{{documentSummaryStream(),
                    stream({{DocumentSummaryId, section(fullDocumentSummary())},
                            {UserDefinedId, section({{1, CodePage1252}, {2, lpstr("custom")}})}})}}
        << englishBlock({{}, {}, {}, "Reports", {}, {}, {}, {}, {}, {}, "Murenkai", "Chiyo", {}, {}});

    // Status is stored as ui4(4000000000) and printed as unsigned, without wrapping negative.
    QTest::newRow("media set with values") << "clip.avi"
        << Members{set(MediaId, {{3, lpwstr("Supplier Co")}, {4, lpwstr("Camera")}, {5, lpwstr("12")},
                                 {6, lpwstr("Harbour")}, {7, ui4(4000000000u)}, {8, lpwstr("Dai")},
                                 {9, lpwstr("4")}, {10, fileTime(fileTimeOf(May1))}, {11, lpwstr("© 2024")}})}
        << QStringList{"Media file", "  Supplier: Supplier Co", "  Source: Camera", "  Sequence no: 12",
                       "  Project: Harbour", "  Status: 4000000000", "  Owner: Dai", "  Rating: 4",
                       "  Production: 2024/5/1 18:30:15", "  Copyright: © 2024"};

    QTest::newRow("media set without values keeps every label") << "empty.avi"
        << Members{set(MediaId, {})} << EmptyMediaLines;

    // The expected lines follow the report's own label order, not the property ids: time length
    // (id 7) comes before frame count (id 5).
    QTest::newRow("video set") << "movie.avi"
        << Members{set(VideoId, {{2, lpwstr("main")}, {3, ui4(1920)}, {4, ui4(1080)}, {5, ui4(250)}, {6, ui4(25)},
                                 {7, ui4(10000)}, {8, ui4(800)}, {9, ui4(24)}, {10, lpwstr("H264")}, {11, ui2(1)}})}
        << QStringList{"Video summary", "  Stream name: main", "  Width: 1920", "  Height: 1080",
                       "  Time length(ms): 10000", "  Frame count: 250", "  Frame rate: 25", "  Data rate: 800",
                       "  Sample size: 24", "  Compression: H264", "  Stream number: 1"};

    // A BSTR of length 4 holds "PCM" plus its NUL, and a one-byte VT_UI1 value of 16 is shown as
    // sample size 16.
    QTest::newRow("audio set, smaller integer kinds widened") << "song.wav"
        << Members{set(AudioId, {{2, typed(VT_BSTR, u32(4) + "PCM" + '\0')}, {3, ui4(180000)}, {4, ui2(176)},
                                 {5, ui4(44100)}, {6, typed(VT_UI1, QByteArray(1, char(16)))}, {7, i2(2)},
                                 {8, ui2(0)}, {9, lpwstr("left")}, {10, lpwstr("none")}})}
        << QStringList{"Audio summary", "  Format: PCM", "  Time length: 180000", "  Average data rate: 176",
                       "  Sample rate: 44100", "  Sample size: 16", "  Channel count: 2", "  Stream number: 0",
                       "  Stream name: left", "  Compression: none"};

    // The members are stored as Jpeg, Media, Shell, Summary, but the report lists summary, media,
    // shell, jpeg; shell and jpeg yield only a heading.
    QTest::newRow("sets in their order, headings of the others") << "mixed.bin"
        << Members{set(JpegId, {}), set(MediaId, {}), set(ShellId, {}), set(SummaryId, {{2, lpstr("T")}})}
        << englishBlock({"T", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "1601/1/1 9:0:0", "1601/1/1 9:0:0"})
                   + EmptyMediaLines + QStringList{"Shell summary", "Jpeg summary"};

    QTest::newRow("compound file without property sets") << "plain.doc"
        << Members{{QStringLiteral("WordDocument"), QByteArray(600, 'x')}} << NoProperties;

    QTest::newRow("plain file") << "notes.txt" << Members{} << NoProperties;

    // A damaged set ends the step: what came before stays, nothing after it is asked for.
    QTest::newRow("damaged summary: nothing found") << "cut.doc"
        << Members{{summaryStream(), stream(SummaryId, fullSummary()).left(40)},
                   set(DocumentSummaryId, fullDocumentSummary())}
        << NoProperties;
    // The stream has the summary's name but holds a media set, and this counts as no property set
    // found.
    QTest::newRow("summary stream holding another set") << "other.doc"
        << Members{{summaryStream(), stream(MediaId, {})}} << NoProperties;
    // A two-byte stream under the document-summary name is damaged, so it adds no block even
    // though a set was found.
    QTest::newRow("damaged document summary: found, no block") << "half.doc"
        << Members{set(SummaryId, fullSummary()), {documentSummaryStream(), QByteArray("\xFE\xFF", 2)}}
        << QStringList{};
    QTest::newRow("title of a number kind: found, no block") << "kind.doc"
        << Members{set(SummaryId, {{2, i4(5)}}), set(MediaId, {})} << QStringList{};
    // A text value where a number is expected stops the media block at the line before Status, and
    // the video set is never shown.
    QTest::newRow("media status of a text kind ends after the lines before it") << "status.avi"
        << Members{set(MediaId, {{3, lpwstr("S")}, {7, lpwstr("busy")}}), set(VideoId, {})}
        << QStringList{"Media file", "  Supplier: S", "  Source: ", "  Sequence no: ", "  Project: "};
    // A ui4 value under id 11 is refused where a 16-bit value is read, so the block ends before
    // its Stream number line.
    QTest::newRow("stream number wider than 16 bits") << "wide.avi"
        << Members{set(VideoId, {{11, ui4(1)}})}
        << QStringList{"Video summary", "  Stream name: ", "  Width: 0", "  Height: 0", "  Time length(ms): 0",
                       "  Frame count: 0", "  Frame rate: 0", "  Data rate: 0", "  Sample size: 0", "  Compression: "};
    // A member path under the summary stream's name turns that name into a storage rather than a
    // stream.
    QTest::newRow("storage in place of a set's stream") << "folder.doc"
        << Members{{summaryStream() + QStringLiteral("/inner"), QByteArray("x")}} << NoProperties;
    // clang-format on
}

void TestPropertySets::report()
{
    QFETCH(QString, name);
    QFETCH(Members, members);
    QFETCH(QStringList, lines);

    QString path;
    // Rows without members get a plain text file instead of a compound file.
    if (members.isEmpty()) {
        path = m_dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just text\n");
    } else {
        path = writeCompound(name, members);
        QVERIFY(!path.isEmpty());
    }

    // File times come from FakeFileTimes, and the clock gives the offset they are shown in.
    FakeFileTimes times;
    // File times are shown with the clock's offset, nine hours east here.
    const FixedClock clock(
        QDateTime(QDate(2024, 5, 1), QTime(9, 30, 15), Qt::OffsetFromUTC, 9 * 3600));
    PropertySetReader reader(clock);
    PropertyReport report(times);
    report.setReader(PropertyReport::PropertySetRoute, &reader);
    const PropertyReport::Result result = report.build(path, 1);

    // Each row's lines sit between the header and a blank line followed by the file-times block,
    // and complete must hold even for damaged inputs.
    QCOMPARE(result.lines,
             header(name) + lines + QStringList{QString()} + fileTimesBlock()
                 + QStringList{QString()});
    QVERIFY(result.complete);
}

void TestPropertySets::codePages_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("codePage"); // the stored code-page property, empty for none
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("1252") << i2(1252) << lpstr("Caf\xE9 \x80") << QStringLiteral("Café €");
    QTest::newRow("932") << i2(932) << lpstr("\x93\xFA\x96\x7B\x8C\xEA") << QStringLiteral("日本語");
    // -535 as a 16-bit signed value is 65001 once read as unsigned (65536 - 535), which is the
    // UTF-8 code page.
    QTest::newRow("65001 stored as a negative short") << i2(-535) << lpstr("na\xC3\xAFve") << QStringLiteral("naïve");
    QTest::newRow("no code page: UTF-8") << QByteArray() << lpstr("\xE6\x9D\xB1") << QStringLiteral("東");
    QTest::newRow("1200: 8-bit kind stored as UTF-16") << i2(1200) << lpstrUtf16(QStringLiteral("表題"))
                                                      << QStringLiteral("表題");
    QTest::newRow("wide text whatever the code page") << i2(1252) << lpwstr(QStringLiteral("報告書")) << QStringLiteral("報告書");
    const QString nulInside = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    // The declared length 8 counts the three trailing NULs; only those are stripped, and the NUL
    // between "ab" and "cd" stays.
    QTest::newRow("a NUL inside is kept, the NULs that end it are not")
        << i2(1252) << typed(VT_LPSTR, u32(8) + QByteArray("ab\0cd\0\0\0", 8)) << nulInside;
    QTest::newRow("the same in UTF-16") << i2(1200) << lpstrUtf16(nulInside) << nulInside;
    QTest::newRow("the same in wide text") << i2(1252) << lpwstr(nulInside) << nulInside;
    // 0x81 is a lead byte with no trail byte after it, so it becomes U+FFFD.
    QTest::newRow("bytes the code page lacks") << i2(932) << lpstr("A\x81") << QStringLiteral("A\uFFFD");
    // With an unknown code page each byte maps to the character of the same value, so 0xE9 reads
    // as é.
    QTest::newRow("unknown code page: one character a byte") << i2(4242) << lpstr("x\xE9") << QStringLiteral("xé");
    QTest::newRow("1252 code page in an unsigned kind") << ui2(1252) << lpstr("\xFC") << QStringLiteral("ü");
    // clang-format on
}

void TestPropertySets::codePages()
{
    QFETCH(QByteArray, codePage);
    QFETCH(QByteArray, value);
    QFETCH(QString, text);

    Properties properties{{2, value}};
    // When given, the code page is prepended so it is property 1 ahead of the title, matching
    // fullSummary's layout.
    if (!codePage.isEmpty())
        properties.prepend({1, codePage});
    const PropertySetStream parsed(stream(SummaryId, properties));
    QVERIFY(parsed.section(SummaryId));
    QCOMPARE(parsed.section(SummaryId)->text(2), text);
}

void TestPropertySets::damagedStreams_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("failsOnOpen"); // else the title read fails

    const QByteArray good = stream(SummaryId, {{1, CodePage1252}, {2, lpstr("Title")}});
    // Overwrites bytes.size() bytes of a fresh copy of good at the given offset, so every row
    // keeps good's length and differs only at that spot.
    const auto patched = [&good](int at, const QByteArray &bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
    // Layout: 28-byte header, one 20-byte section entry, the section at 48:
    // size, count, two id/offset pairs (56..71), code page at 72, title at 80.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("header cut short") << good.left(27) << true;
    QTest::newRow("wrong byte order") << patched(0, u16(0xFEFF)) << true;
    QTest::newRow("no sections") << patched(24, u32(0)) << true;
    QTest::newRow("more sections than the header holds") << patched(24, u32(0xFFFFFFFF)) << true;
    // Offset 44 is the section offset in the 20-byte entry that follows the 16-byte format id at
    // 28.
    QTest::newRow("section offset past the end") << patched(44, u32(0xFFFFFFF0)) << true;
    QTest::newRow("section size past the end") << patched(48, u32(0x7FFFFFFF)) << true;
    QTest::newRow("section size too small") << patched(48, u32(4)) << true;
    QTest::newRow("property count past the section") << patched(52, u32(0x20000000)) << true;
    QTest::newRow("property offset past the section") << patched(68, u32(0xFFFFFFFC)) << true;
    // An offset of 2 points back into the section's own size and count fields.
    QTest::newRow("property offset into the header") << patched(68, u32(2)) << true;
    QTest::newRow("truncated in the last value") << good.left(good.size() - 4) << true;
    // These rows open cleanly and only fail when the title is read: 80 is its type and 84 its
    // length.
    QTest::newRow("text size past the section") << patched(84, u32(0xFFFFFFFF)) << false;
    QTest::newRow("wide text length past the section") << patched(80, u16(VT_LPWSTR)) << false;
    QTest::newRow("title of a floating-point kind") << patched(80, u16(VT_R8)) << false;
    // clang-format on
}

void TestPropertySets::damagedStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, failsOnOpen);

    if (failsOnOpen) {
        // The constructor throws, so no object exists to read from and the row ends here.
        QVERIFY_THROWS_EXCEPTION(PropertySetError, PropertySetStream{bytes});
        return;
    }
    const PropertySetStream parsed(bytes);
    QVERIFY(parsed.section(SummaryId));
    // The section is still found; only reading property 2 throws.
    QVERIFY_THROWS_EXCEPTION(PropertySetError, parsed.section(SummaryId)->text(2));
}

void TestPropertySets::typedReads_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("read"); // cardinal, word or fileTime
    QTest::addColumn<QString>("result"); // decimal, or "error"

    // Every row stores its value under id 7, and the cardinal read gives -1 as 4294967295.
    QTest::newRow("negative 32-bit as unsigned") << i4(-1) << "cardinal" << "4294967295";
    // The 16-bit -2 is sign-extended to 32 bits before being read as unsigned: 0xFFFFFFFE is
    // 4294967294.
    QTest::newRow("negative 16-bit widened") << i2(-2) << "cardinal" << "4294967294";
    QTest::newRow("64-bit refused") << typed(VT_I8, u64(5)) << "cardinal" << "error";
    QTest::newRow("text refused") << lpwstr("5") << "cardinal" << "error";
    QTest::newRow("16-bit") << ui2(65535) << "word" << "65535";
    QTest::newRow("32-bit refused as a word") << ui4(1) << "word" << "error";
    QTest::newRow("boolean refused") << typed(VT_BOOL, u16(0xFFFF)) << "word" << "error";
    QTest::newRow("file time") << fileTime(0x01D0000000000000ull) << "fileTime" << QString::number(0x01D0000000000000ull);
    QTest::newRow("number refused as a file time") << ui4(7) << "fileTime" << "error";
    // A value of kind 0 reads as zero, the same as an absent property.
    QTest::newRow("empty kind reads as absent") << typed(0, {}) << "cardinal" << "0";
    QTest::newRow("file time cut short") << typed(VT_FILETIME, u32(1)).left(8) << "fileTime" << "error";
    // clang-format on
}

void TestPropertySets::typedReads()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, read);
    QFETCH(QString, result);

    const PropertySetStream parsed(stream(SummaryId, {{7, value}}));
    const PropertySection &s = *parsed.section(SummaryId);
    // Any read name other than cardinal or word falls through to fileTime.
    const auto run = [&]() -> QString {
        if (read == QLatin1String("cardinal"))
            return QString::number(s.cardinal(7));
        if (read == QLatin1String("word"))
            return QString::number(s.word(7));
        return QString::number(s.fileTime(7));
    };
    // Error rows stop after the throw check, so the absent-property check below runs only on rows
    // that read successfully.
    if (result == QLatin1String("error")) {
        QVERIFY_THROWS_EXCEPTION(PropertySetError, run());
        return;
    }
    QCOMPARE(run(), result);
    // An absent property reads as zero.
    QCOMPARE(s.cardinal(99), 0u);
}

void TestPropertySets::damagedContainers_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cut");      // bytes of a good compound file kept; -1 for garbage
    QTest::addColumn<bool>("special"); // a folder or a pipe in place of the file

    // A cut of 512 keeps only the header, -2 keeps half the file and -1 keeps the 8-byte signature
    // followed by filler bytes.
    QTest::newRow("compound file cut after its header") << "cut1.doc" << 512 << false;
    QTest::newRow("compound file cut in half") << "cut2.doc" << -2 << false;
    QTest::newRow("signature followed by garbage") << "garbage.doc" << -1 << false;
    QTest::newRow("a pipe") << "pipe.doc" << 0 << true;
    // clang-format on
}

void TestPropertySets::damagedContainers()
{
    QFETCH(QString, name);
    QFETCH(int, cut);
    QFETCH(bool, special);

    const QString path = m_dir.filePath(name);
    if (special) {
        // No process ever writes to this pipe, so a blocking open for reading would not return and
        // the test would hang.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        const QString good =
            writeCompound(QStringLiteral("good.doc"),
                          {{summaryStream(), stream(SummaryId, fullSummary())},
                           {QStringLiteral("WordDocument"), QByteArray(9000, 'w')}});
        QVERIFY(!good.isEmpty());
        QFile in(good);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        if (cut == -1)
            bytes = bytes.left(8) + QByteArray(4096, '\xA5');
        else
            bytes = bytes.left(cut >= 0 ? cut : bytes.size() / 2);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // File times are shown with the clock's offset, nine hours east here.
    const FixedClock clock(
        QDateTime(QDate(2024, 5, 1), QTime(9, 30, 15), Qt::OffsetFromUTC, 9 * 3600));
    PropertySetReader reader(clock);
    QStringList lines;
    ReportPass pass(path, 1, lines);
    // Any exception escaping read would fail the test, so each row also checks that damaged input
    // is absorbed.
    reader.read(pass);
    // No error escapes; what a half file still holds may be read, nothing else.
    if (cut != -2) {
        QVERIFY(!pass.Found);
        QVERIFY(lines.isEmpty());
    }
}

void TestPropertySets::kernelFileIsNotRead()
{
    // The kernel's message file reports no size and, once read empty, blocks
    // its reader until the kernel writes again; a shortcut may lead to it.
    const QString kernelFile = QStringLiteral("/proc/kmsg");
    if (!QFileInfo(kernelFile).isReadable())
        QSKIP("/proc/kmsg cannot be read here");
    // Static, so it outlives this function for the detached thread, which uses it without
    // capturing it.
    static const FixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(9, 30, 15), Qt::UTC));
    // Shared ownership keeps the flag alive if the thread finishes after the test function has
    // returned.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Detached: a reader that blocks must not hold the test past its deadline.
    std::thread([done, kernelFile] {
        PropertySetReader reader(clock);
        QStringList lines;
        ReportPass pass(kernelFile, 1, lines);
        reader.read(pass);
        *done = true;
    }).detach();
    // Passes only if the read returns within two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(*done, 2000);
}

QTEST_GUILESS_MAIN(TestPropertySets)
#include "tst_propertysets.moc"
