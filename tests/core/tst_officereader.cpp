/*
 * Tests that OfficeReader fills the fourteen property values of a file from zip packages, from
 * compound property sets or from neither, and what PropertyReport prints from them. report_data
 * builds each file's parts from fixture helpers, write lays them out as a zip, a compound file or
 * raw bytes, and report runs three OfficeReader routes, which share one RecordingOpenOffice,
 * through a PropertyReport. It then compares the full line list and the number of fallback calls.
 * japaneseReport checks the Japanese labels, and dates drives a single reader directly to pin how
 * the stored modification time is parsed and formatted per locale.
 */
#include "properties/core/OfficeReader.h"
#include "properties/core/PropertyReport.h"

#include "tst_propertysets_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <time.h>

using namespace fixture;

namespace {

// Records that it ran and whether the office reader had opened the file.
class RecordingOpenOffice : public ReportReader
{
public:
    void read(ReportPass &pass) override
    {
        // Counts every call across all three routes, because report() gives the same instance to
        // each reader.
        ++calls;
        // Taken at the time of the call, so report() can check that the fallback never runs on a
        // file the office reader had already opened.
        openedBefore = pass.Opened;
    }
    int calls = 0;
    bool openedBefore = false;
};

// A content-types part with no entries. Its presence is what the "zip without content types" row
// leaves out.
const QByteArray ContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";

QByteArray coreXml(const QByteArray &elements)
{
    // The root declares the cp, dc, dcterms and xsi prefixes, so callers pass only the child
    // elements.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        + elements + "</cp:coreProperties>";
}

QByteArray appXml(const QByteArray &elements)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
        + elements + "</Properties>";
}

// The part with markup (a document type, a comment) right after its XML declaration.
QByteArray afterDeclaration(const QByteArray &markup, const QByteArray &xml)
{
    // Splits just after the first "?>", which in coreXml and appXml output is the end of the XML
    // declaration, so the markup lands before the root element.
    const qsizetype end = xml.indexOf("?>") + 2;
    return xml.left(end) + markup + xml.mid(end);
}

// The created time 2023-12-31T23:59:59Z reads as "2024/01/01 8:59:59" in FullValues, nine hours
// later under the zone set in initTestCase.
const QByteArray FullCore = coreXml(
    "<dc:title>Quarterly figures</dc:title><dc:subject>Sales</dc:subject><dc:creator>Aiko</dc:creator>"
    "<cp:keywords>north; q2</cp:keywords><dc:description>Draft &amp; notes</dc:description>"
    "<cp:lastModifiedBy>Ben</cp:lastModifiedBy><cp:revision>7</cp:revision><cp:category>Reports</cp:category>"
    "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2023-12-31T23:59:59Z</dcterms:created>"
    "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">2024-05-01T09:30:15Z</dcterms:modified>");

// AppVersion is present here, yet FullValues expects the version slot to be empty.
const QByteArray FullApp =
    appXml("<Application>Microsoft Office Word</Application><DocSecurity>0</DocSecurity>"
           "<Manager>Chiyo</Manager><Company>Murenkai</Company><AppVersion>16.0000</AppVersion>");

// The content-types part always comes first. A null array leaves its part out, but an empty
// non-null one would still add a member.
Members package(const QByteArray &core, const QByteArray &app)
{
    Members members{{QStringLiteral("[Content_Types].xml"), ContentTypes}};
    if (!core.isNull())
        members.append({QStringLiteral("docProps/core.xml"), core});
    if (!app.isNull())
        members.append({QStringLiteral("docProps/app.xml"), app});
    return members;
}

// Title, subject, tag, category, comment, author, last saved by, revision,
// version, program, company, manager, created, last saved.
using Values = QStringList;

// Indices 9 to 11 (program, company, manager) are the ones taken from the app part. The rest come
// from the core part.
const Values FullValues = {"Quarterly figures",
                           "Sales",
                           "north; q2",
                           "Reports",
                           "Draft & notes",
                           "Aiko",
                           "Ben",
                           "7",
                           QString(),
                           "Microsoft Office Word",
                           "Murenkai",
                           "Chiyo",
                           "2024/01/01 8:59:59",
                           "2024/05/01 18:30:15"};

// Expected values when only the core part is readable: the three app-part slots are cleared.
Values coreOnly(const Values &values)
{
    Values v = values;
    v[9] = v[10] = v[11] = QString();
    return v;
}

// The reverse of coreOnly: fourteen empty strings with only slots 9 to 11 copied in.
Values appOnly(const Values &values)
{
    Values v(14);
    v[9] = values[9];
    v[10] = values[10];
    v[11] = values[11];
    return v;
}

const Values NoValues(14);

// Chooses how write lays out the members: as a zip, as a compound file, or as their bytes written
// one after another.
enum Content { Zip, Compound, PlainText };

} // namespace

// Needed so Content can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Content)

class TestOfficeReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void report_data();
    void report();
    void japaneseReport();
    void dates_data();
    void dates();

private:
    QString write(const QString &name, Content content, const Members &members);
    QTemporaryDir m_dir;
};

void TestOfficeReader::initTestCase()
{
    // A zone without daylight saving, so the dates are fixed.
    qputenv("TZ", "JST-9");
    // tzset makes the C runtime reread TZ. Without it, the date rows could follow the zone the
    // process started in.
    tzset();
    QVERIFY(m_dir.isValid());
}

QString TestOfficeReader::write(const QString &name, Content content, const Members &members)
{
    const QString path = m_dir.filePath(name);
    // Removes any earlier file first, because several rows and every dates row reuse a file name.
    QFile::remove(path);
    if (content == PlainText) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        // Member names are ignored here. An empty Members list yields an empty file, which the
        // "empty file" row relies on.
        for (const auto &member : members)
            file.write(member.second);
        return path;
    }
    // An empty path tells the caller the write failed, and report checks for that. The flag is
    // true only for Zip, so Compound goes through the same helper with false.
    return writeContainer(path, members, content == Zip) ? path : QString();
}

void TestOfficeReader::report_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<Content>("content");
    QTest::addColumn<Members>("members");
    QTest::addColumn<Values>("values");
    // How many times the reader given to setOpenOfficeReader should run for the row, summed over
    // all routes.
    QTest::addColumn<int>("openOfficeCalls");

    const Members full = package(FullCore, FullApp);
    QTest::newRow("docx") << "report.docx" << Zip << full << FullValues << 0;
    QTest::newRow("xlsx") << "book.xlsx" << Zip << full << FullValues << 0;
    QTest::newRow("xlsm, extension case ignored") << "macro.XlSm" << Zip << full << FullValues << 0;
    QTest::newRow("docm") << "macro.docm" << Zip << full << FullValues << 0;
    QTest::newRow("pptx") << "talk.pptx" << Zip << full << FullValues << 0;
    QTest::newRow("pptm") << "talk.pptm" << Zip << full << FullValues << 0;
    QTest::newRow("part names ignore case") << "case.docx" << Zip
        << Members{{QStringLiteral("[content_types].xml"), ContentTypes},
                   {QStringLiteral("DocProps/Core.XML"), FullCore}, {QStringLiteral("DocProps/APP.xml"), FullApp}}
        << FullValues << 0;
    // The package still counts as opened, so no fallback call is made even though every value is
    // empty.
    QTest::newRow("package without properties opens with empty values") << "bare.xlsx" << Zip
        << package(QByteArray(), QByteArray()) << NoValues << 0;
    QTest::newRow("strict extended properties") << "strict.xlsx" << Zip
        << package(FullCore, "<Properties xmlns=\"http://purl.oclc.org/ooxml/officeDocument/extendedProperties\">"
                             "<Application>Microsoft Excel</Application><Company>Murenkai</Company></Properties>")
        << FullValues.mid(0, 9) + Values{"Microsoft Excel", "Murenkai", {}} + FullValues.mid(12) << 0;
    QTest::newRow("elements below the root's children are not taken") << "deep.docx" << Zip
        << package(coreXml("<cp:extra><dc:title>hidden</dc:title></cp:extra><dc:title>shown</dc:title>"), QByteArray())
        << Values{"shown", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}} << 0;
    QTest::newRow("a title nested 30000 deep is cut, the other values read") << "nested.docx" << Zip
        << package(coreXml("<dc:title>Quarterly figures" + QByteArray("<x>").repeated(30000) + "deep"
                           + QByteArray("</x>").repeated(30000) + "</dc:title><dc:subject>Sales</dc:subject>"),
                   QByteArray())
        << Values{"Quarterly figures", "Sales", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}} << 0;

    // Legacy compound files: the summary and document-summary sets.
    const Members compound{
        {summaryStream(),
         stream(SummaryId, {{1, i2(1252)}, {2, lpstr("Quarterly figures")}, {3, lpstr("Sales")}, {4, lpstr("Aiko")},
                            {5, lpstr("north; q2")}, {6, lpstr("Draft & notes")}, {8, lpstr("Ben")}, {9, lpstr("7")},
                            {12, fileTime(fileTimeOf(1704067199))}, {13, fileTime(fileTimeOf(1714555815))},
                            {18, lpstr("Microsoft Office Word")}})},
        {documentSummaryStream(),
         stream(DocumentSummaryId, {{1, i2(1252)}, {2, lpstr("Reports")}, {14, lpstr("Chiyo")}, {15, lpstr("Murenkai")}})}};
    // Both compound rows expect FullValues, so this set must carry the same text and the same two
    // instants as FullCore and FullApp. Slot ids can be matched to FullValues by their strings.
    QTest::newRow("doc") << "old.doc" << Compound << compound << FullValues << 0;
    QTest::newRow("xls") << "old.xls" << Compound << compound << FullValues << 0;
    // These two rows show that the route follows the file's bytes, not its extension.
    QTest::newRow("content decides: a package named .xls") << "named.xls" << Zip << full << FullValues << 0;
    QTest::newRow("content decides: a compound file named .docx") << "named.docx" << Compound << compound
                                                                   << FullValues << 0;
    QTest::newRow("compound file: numbers as text, zero dates empty") << "numbers.doc" << Compound
        << Members{{summaryStream(), stream(SummaryId, {{2, i4(-12)}, {9, ui4(3)}, {12, fileTime(0)}})}}
        << Values{"-12", {}, {}, {}, {}, {}, {}, "3", {}, {}, {}, {}, {}, {}} << 0;
    QTest::newRow("compound file: a damaged set leaves its values empty") << "damaged.doc" << Compound
        << Members{{summaryStream(), stream(SummaryId, {{2, lpstr("T")}}).left(30)}, compound.at(1)}
        << Values{{}, {}, {}, "Reports", {}, {}, {}, {}, {}, {}, "Murenkai", "Chiyo", {}, {}} << 0;
    QTest::newRow("compound file: a damaged value leaves only it empty") << "value.doc" << Compound
        << Members{{summaryStream(), stream(SummaryId, {{2, typed(VT_LPSTR, u32(0xFFFF))}, {3, lpstr("Sales")}})}}
        << Values{{}, "Sales", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}} << 0;

    // Values that would print lines of their own, or turn the line around, show escaped.
    const QByteArray stars(49, '*');
    QTest::newRow("package values holding line breaks and controls") << "forged.docx" << Zip
        << package(coreXml("<dc:title>Q\n" + stars + "\nファイル名：FORGED.exe</dc:title>"
                           "<dc:subject>a&#13;b&#x85;c</dc:subject>"
                           "<cp:keywords>k&#x7F;\u202Efdp.exe</cp:keywords><cp:category>x\u2028y</cp:category>"),
                   appXml("<Company>M&#xFDD0;N</Company>"))
        << Values{"Q\\u000A" + QString::fromLatin1(stars) + "\\u000Aファイル名：FORGED.exe", "a\\u000Db\\u0085c",
                  "k\\u007F\\u202Efdp.exe", "x\\u2028y", {}, {}, {}, {}, {}, {}, "M\\uFDD0N", {}, {}, {}}
        << 0;
    QTest::newRow("compound values holding controls and a NUL") << "forged.doc" << Compound
        << Members{{summaryStream(), stream(SummaryId, {{1, i2(1252)}, {2, lpstr(QByteArray("a\x1b[2J\b\0b\r\n", 10))},
                                                        {4, lpwstr(QStringLiteral("A\u202Eexe.txt"))}})}}
        << Values{"a\\u001B[2J\\u0008\\u0000b\\u000D\\u000A", {}, {}, {}, {}, "A\\u202Eexe.txt", {}, {}, {}, {}, {}, {}, {}, {}}
        << 0;

    // Damaged packages: an unreadable part leaves its values empty, the other part still counts.
    QTest::newRow("core part not well-formed") << "broken.docx" << Zip
        << package(coreXml("<dc:title>cut").left(200), FullApp) << appOnly(FullValues) << 0;
    // Four levels of 16 references each over a 36-byte entity. The core part is refused and only
    // the app values remain.
    QTest::newRow("entity expansion refused") << "laughs.docx" << Zip
        << package("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                   "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                   "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                   "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                   "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                   "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>&d;</dc:title></cp:coreProperties>",
                   FullApp)
        << appOnly(FullValues) << 0;
    // One 4000-byte entity used 50,000 times would expand to 200,000,000 bytes of title.
    const QByteArray entity = "<!DOCTYPE c [<!ENTITY e \"" + QByteArray(4000, 'e') + "\">]>";
    QTest::newRow("one entity used 50,000 times in the title") << "entity.docx" << Zip
        << package(afterDeclaration(entity, coreXml("<dc:title>" + QByteArray("&e;").repeated(50000) + "</dc:title>")),
                   FullApp)
        << appOnly(FullValues) << 0;
    QTest::newRow("a document type in the app part") << "doctype.docx" << Zip
        << package(FullCore, afterDeclaration("<!DOCTYPE Properties>", FullApp)) << coreOnly(FullValues) << 0;
    QByteArray attributes;
    for (int i = 0; i < 20000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("an element of 20,000 attributes") << "attributes.docx" << Zip
        << package(coreXml("<dc:title" + attributes + ">t</dc:title>"), FullApp) << appOnly(FullValues) << 0;
    // A 300 KiB title inside an otherwise valid core part. The whole part is refused.
    QTest::newRow("a core part far larger than a real one") << "large.docx" << Zip
        << package(coreXml("<dc:title>" + QByteArray(300 * 1024, 't') + "</dc:title>"), FullApp)
        << appOnly(FullValues) << 0;
    // Two MiB of spaces compress to little inside the zip, so this row hits the size once the part
    // is inflated rather than the stored size.
    QTest::newRow("core part inflating past the limit") << "bomb.docx" << Zip
        << package(coreXml("<dc:title>" + QByteArray(2 * 1024 * 1024, ' ') + "x</dc:title>"), FullApp)
        << appOnly(FullValues) << 0;
    QTest::newRow("app part not well-formed") << "brokenapp.xlsx" << Zip
        << package(FullCore, appXml("<Company>").left(120)) << coreOnly(FullValues) << 0;

    // Files no application opens: spreadsheets and text documents go on to
    // OpenOffice, presentations stay empty.
    QTest::newRow("plain text named .xlsx") << "text.xlsx" << PlainText
        << Members{{QString(), QByteArray("a,b\n1,2\n")}} << NoValues << 1;
    QTest::newRow("plain text named .doc") << "text.doc" << PlainText
        << Members{{QString(), QByteArray("hello")}} << NoValues << 1;
    QTest::newRow("plain text named .pptx") << "text.pptx" << PlainText
        << Members{{QString(), QByteArray("slides")}} << NoValues << 0;
    QTest::newRow("zip without content types") << "other.docx" << Zip
        << Members{{QStringLiteral("mimetype"), QByteArray("application/vnd.oasis.opendocument.text")}} << NoValues << 1;
    QTest::newRow("empty file") << "empty.xls" << PlainText << Members{} << NoValues << 1;
    QTest::newRow("zip signature then garbage") << "garbage.docx" << PlainText
        << Members{{QString(), QByteArray("PK\x03\x04") + QByteArray(300, '\x7F')}} << NoValues << 1;
    // The parts match the docx rows, but .ods and .odt names go only to the fallback reader, and
    // the values stay empty.
    QTest::newRow("ods never opened by the spreadsheet reader") << "sheet.ods" << Zip << full << NoValues << 1;
    QTest::newRow("odt never opened by the text reader") << "letter.odt" << Zip << full << NoValues << 1;
    // clang-format on
}

void TestOfficeReader::report()
{
    QFETCH(QString, name);
    QFETCH(Content, content);
    QFETCH(Members, members);
    QFETCH(Values, values);
    QFETCH(int, openOfficeCalls);

    const QString path = write(name, content, members);
    QVERIFY(!path.isEmpty());

    // Every route gets the same Japanese locale, which is why the dates in FullValues are in the
    // "2024/05/01 18:30:15" form.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    OfficeReader spreadsheets(OfficeReader::Spreadsheet, japanese);
    OfficeReader texts(OfficeReader::TextDocument, japanese);
    OfficeReader presentations(OfficeReader::Presentation, japanese);
    RecordingOpenOffice openOffice;
    spreadsheets.setOpenOfficeReader(&openOffice);
    texts.setOpenOfficeReader(&openOffice);
    presentations.setOpenOfficeReader(&openOffice);

    FakeFileTimes times;
    PropertyReport report(times);
    report.setReader(PropertyReport::SpreadsheetRoute, &spreadsheets);
    report.setReader(PropertyReport::TextDocumentRoute, &texts);
    report.setReader(PropertyReport::PresentationRoute, &presentations);
    // report() passes 1 and compares with englishBlock, while japaneseReport passes 0 and expects
    // Japanese labels.
    const PropertyReport::Result result = report.build(path, 1);

    // Expected shape: the header, the fourteen labelled values, a blank line, the file-times block
    // from FakeFileTimes, and a final blank line.
    QCOMPARE(result.lines,
             header(name) + englishBlock(values) + QStringList{QString()} + fileTimesBlock()
                 + QStringList{QString()});
    QVERIFY(result.complete);
    QCOMPARE(openOffice.calls, openOfficeCalls);
    QVERIFY(!openOffice.openedBefore);
}

void TestOfficeReader::japaneseReport()
{
    const QString path =
        write(QStringLiteral("報告.docx"), Zip,
              package(coreXml("<dc:title>四半期</dc:title><dc:creator>愛子</dc:creator>"),
                      appXml("<Application>Microsoft Office Word</Application>")));
    QVERIFY(!path.isEmpty());

    OfficeReader texts(OfficeReader::TextDocument, QLocale(QLocale::Japanese, QLocale::Japan));
    FakeFileTimes times;
    PropertyReport report(times);
    report.setReader(PropertyReport::TextDocumentRoute, &texts);
    // No fallback reader is set here. Only the text-document route is set, and the .docx file goes
    // to it.
    const QStringList lines = report.build(path, 0).lines;

    // Skips the three header lines. The sixteen lines are one heading with five description lines,
    // then one heading with nine origin lines. An empty value leaves the label followed by "： "
    // and nothing more.
    QCOMPARE(lines.mid(3, 16),
             (QStringList{"【説明】", "  タイトル： 四半期", "  表題： ", "  タグ： ",
                          "  分類項目： ", "  コメント： ", "【元の場所】", "  作成者： 愛子",
                          "  前回保存者： ", "  改訂番号： ", "  バージョン番号： ",
                          "  プログラム名： Microsoft Office Word", "  会社： ", "  マネージャ： ",
                          "  コンテンツの作成日時： ", "  前回の保存日時： "}));
}

void TestOfficeReader::dates_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("UTC, Japanese format") << QByteArray("2024-05-01T09:30:15Z") << japanese << "2024/05/01 18:30:15";
    QTest::newRow("UTC, American format") << QByteArray("2024-05-01T09:30:15Z") << american << "5/1/24 6:30:15 PM";
    QTest::newRow("UTC, German format") << QByteArray("2024-05-01T09:30:15Z") << german << "01.05.24 18:30:15";
    // 23:30:15 at +02:00 is 21:30:15 UTC, which is 06:30:15 the next day at nine hours ahead.
    QTest::newRow("offset of its own") << QByteArray("2024-05-01T23:30:15+02:00") << japanese << "2024/05/02 6:30:15";
    // The fraction is dropped rather than rounded, so .75 still shows 18:30:15.
    QTest::newRow("fractions of a second") << QByteArray("2024-05-01T09:30:15.75Z") << japanese << "2024/05/01 18:30:15";
    QTest::newRow("surrounding white space") << QByteArray("\n 2024-05-01T09:30:15Z \n") << japanese
                                             << "2024/05/01 18:30:15";
    // Text that does not parse and an absent value both give an empty string, not an error line.
    QTest::newRow("not a date") << QByteArray("yesterday") << japanese << QString();
    QTest::newRow("empty") << QByteArray() << japanese << QString();
    // clang-format on
}

void TestOfficeReader::dates()
{
    QFETCH(QByteArray, stored);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);

    const QString path = write(
        QStringLiteral("dates.xlsx"), Zip,
        package(coreXml("<dcterms:modified>" + stored + "</dcterms:modified>"), QByteArray()));
    QVERIFY(!path.isEmpty());

    OfficeReader spreadsheets(OfficeReader::Spreadsheet, locale);
    QStringList lines;
    // Calls read directly, with no PropertyReport around it, so the lines list shows whether the
    // reader writes anything itself.
    ReportPass pass(path, 1, lines);
    spreadsheets.read(pass);
    QVERIFY(pass.Opened);
    // Only this field is checked, because the part holds nothing but dcterms:modified.
    QCOMPARE(pass.values.zenkaihozondateStr, text);
    // The reader fills values only and leaves the line list to its caller.
    QVERIFY(lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestOfficeReader)
#include "tst_officereader.moc"
