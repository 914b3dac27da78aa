/*
 * Tests reading OpenDocument properties at three levels: readOdfMeta on raw meta.xml bytes,
 * OdfMetaReader on a zip package in a temporary folder, and PropertyReport with that reader bound
 * to a route. writeZip builds packages with libgsf from a map of member paths to bytes, so each
 * row can add, drop or corrupt one member. Reader errors arrive as std::runtime_error, and
 * readFile catches them and returns their text for comparison. Successful reads are compared as
 * the "Key=value" list from filledValues.
 */
#include "properties/core/FileTimes.h"
#include "properties/core/OdfMeta.h"
#include "properties/core/OdfMetaReader.h"
#include "properties/core/PlainXmlPart.h"
#include "properties/core/PropertyReport.h"

#include "tst_pdfinfo_values.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>

#include <stdexcept>

namespace {

using Members = QMap<QString, QByteArray>; // "/"-separated member path -> bytes

// Writes a zip package with libgsf; a member path may name one folder level.
bool writeZip(const QString &file, const Members &members)
{
    // The stdio sink opens the file by its encoded local name; if it fails, there is nothing to
    // clean up yet.
    GsfOutput *sink = gsf_output_stdio_new(QFile::encodeName(file).constData(), nullptr);
    if (!sink)
        return false;
    GsfOutfile *zip = gsf_outfile_zip_new(sink, nullptr);
    g_object_unref(sink);
    if (!zip)
        return false;
    // Holds each folder outfile made so far, by name, so all members of one folder share one
    // child. The folders stay open until every member has been written.
    QMap<QString, GsfOutfile *> folders;
    bool ok = true;
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char('/'));
        GsfOutfile *parent = zip;
        // Only a path of exactly two parts gets a folder. Any other path is written at the root
        // under its last part.
        if (parts.size() == 2) {
            if (!folders.contains(parts.first()))
                folders.insert(parts.first(),
                               GSF_OUTFILE(gsf_outfile_new_child(
                                   zip, parts.first().toUtf8().constData(), TRUE)));
            parent = folders.value(parts.first());
        }
        // FALSE makes a plain member, while the TRUE in the folder call above makes a directory
        // entry.
        GsfOutput *member = gsf_outfile_new_child(parent, parts.last().toUtf8().constData(), FALSE);
        // Once a member fails, ok stays false, but the loop goes on so that every member that was
        // opened is still closed and released.
        ok = ok && member
            && gsf_output_write(member, size_t(it.value().size()),
                                reinterpret_cast<const guint8 *>(it.value().constData()));
        if (member) {
            gsf_output_close(member);
            g_object_unref(member);
        }
    }
    // Folders are closed only after every member is written, and before the zip itself is closed.
    for (GsfOutfile *folder : std::as_const(folders)) {
        gsf_output_close(GSF_OUTPUT(folder));
        g_object_unref(folder);
    }
    // The zip is closed even when a member failed. Its close comes first in the expression so that
    // && cannot skip it.
    ok = gsf_output_close(GSF_OUTPUT(zip)) && ok;
    g_object_unref(zip);
    return ok;
}

// Wraps the children in office:meta inside an office:document-meta root that declares the office,
// meta and dc namespaces, so a row gives only the property elements.
QByteArray metaXml(const QByteArray &children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
           " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
           " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.3\"><office:meta>"
        + children + "</office:meta></office:document-meta>";
}

// The part with markup (a document type, a comment) right after its XML declaration.
QByteArray afterDeclaration(const QByteArray &markup, const QByteArray &xml)
{
    // Inserts right after the first "?>", which in the parts built here ends the XML declaration.
    // The markup therefore lands before the root element.
    const qsizetype end = xml.indexOf("?>") + 2;
    return xml.left(end) + markup + xml.mid(end);
}

// Text inside that many levels of elements.
QByteArray nested(int levels, const QByteArray &text)
{
    // For example, nested(2, "t") gives <x><x>t</x></x>; rows use it to push text past the
    // reader's depth bound.
    return QByteArray("<x>").repeated(levels) + text + QByteArray("</x>").repeated(levels);
}

// Sets every property the reader maps: two keywords, a creation date with nanoseconds, a saved
// date ending in Z and three document statistics.
const QByteArray FullMeta = metaXml(
    "<meta:generator>LibreOffice/7.4</meta:generator>"
    "<dc:title>Budget</dc:title><dc:subject>Plans</dc:subject>"
    "<meta:initial-creator>Ann</meta:initial-creator><dc:description>Draft</dc:description>"
    "<meta:keyword>a</meta:keyword><meta:keyword>b</meta:keyword>"
    "<dc:creator>Bob</dc:creator><meta:creation-date>2024-01-05T09:03:07.123456789</meta:creation-date>"
    "<dc:date>2024-02-29T23:59:59Z</dc:date><meta:editing-cycles>3</meta:editing-cycles>"
    "<meta:document-statistic meta:cell-count=\"4\" meta:table-count=\"1\" meta:object-count=\"0\"/>");

// The expected values follow filledValues order, not XML order. Keywords join with commas, and the
// statistics become one Category value in the order table, object, cell. initial-creator becomes
// Author, creator becomes LastSavedBy and editing-cycles becomes Revision. Dates drop their
// fraction and Z and take the form yyyy/MM/dd hh:mm:ss.
const QStringList FullValues = {QStringLiteral("Title=Budget"),
                                QStringLiteral("Subject=Plans"),
                                QStringLiteral("Tag=a,b"),
                                QStringLiteral("Category=TableCount=1,ObjectCount=0,CellCount=4"),
                                QStringLiteral("Comment=Draft"),
                                QStringLiteral("Author=Ann"),
                                QStringLiteral("LastSavedBy=Bob"),
                                QStringLiteral("Revision=3"),
                                QStringLiteral("Program=LibreOffice/7.4"),
                                QStringLiteral("Created=2024/01/05 09:03:07"),
                                QStringLiteral("Saved=2024/02/29 23:59:59")};

// The package without meta.xml: mimetype, manifest and content. Rows add meta.xml with with() or
// drop a member with without().
const Members Package = {
    {QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
    {QStringLiteral("META-INF/manifest.xml"), "<manifest:manifest/>"},
    {QStringLiteral("content.xml"), "<office:document-content/>"},
};

// Takes the map by value and returns the changed copy, so the shared Package constant is never
// altered.
Members with(Members members, const QString &path, const QByteArray &bytes)
{
    members.insert(path, bytes);
    return members;
}

Members without(Members members, const QString &path)
{
    members.remove(path);
    return members;
}

// The English texts of the errors the reader throws with langNum 1; the rows with langNum 0 expect
// the Japanese ones instead.
const QString OpenError = QStringLiteral("Unable to open the file as an OpenDocument file");
const QString ReadError = QStringLiteral("Unable to read the document properties (meta.xml)");
const QString UnreadableError = QStringLiteral("Unable to read the file");

} // namespace

class TestOdfReader : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void metaValues_data();
    void metaValues();
    void malformedMeta_data();
    void malformedMeta();
    void packages_data();
    void packages();
    void notAPackage_data();
    void notAPackage();
    void reportOfDocument_data();
    void reportOfDocument();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Reads the file; the values, or the error text when the reader ends the report.
    QStringList readFile(const QString &file, qint64 maxBytes, int langNum, QString &error);

    // init replaces it, so each test function gets a new folder and files from one never meet
    // another.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOdfReader::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QStringList TestOdfReader::readFile(const QString &file, qint64 maxBytes, int langNum,
                                    QString &error)
{
    QStringList lines;
    // ReportPass collects both printed lines and values for the file in the given language.
    ReportPass pass(file, langNum, lines);
    // maxBytes bounds how much of meta.xml the reader takes; one row lowers it to 4096 to reach
    // the size error.
    OdfMetaReader reader(maxBytes);
    try {
        reader.read(pass);
    } catch (const std::runtime_error &e) {
        error = QString::fromUtf8(e.what());
    }
    // The reader prints nothing itself: the description block shows the values.
    if (!lines.isEmpty())
        return {QStringLiteral("unexpected lines")};
    return filledValues(pass.values);
}

// Absent elements are left out, except the editing cycles, which always show and read 0 when
// missing or not a count. Dates keep their written fields with no zone conversion, a bare date
// means midnight, and impossible dates stay empty. Only the first element of a kind counts, and
// only office, meta and dc elements under office:meta are read. Text of child elements joins up to
// a depth of 64 levels.
void TestOdfReader::metaValues_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("every property") << FullMeta << FullValues;
    // Empty bytes read as a document with no properties rather than as malformed XML, so
    // readOdfMeta still succeeds.
    QTest::newRow("no meta.xml: only the editing cycles, as 0") << QByteArray() << QStringList{QStringLiteral("Revision=0")};
    QTest::newRow("no keywords, no dates")
        << metaXml("<dc:title>T</dc:title>") << QStringList{QStringLiteral("Title=T"), QStringLiteral("Revision=0")};
    QTest::newRow("Japanese text and character references")
        << metaXml("<dc:title>日本語 &amp; &#x8868;</dc:title>")
        << QStringList{QStringLiteral("Title=日本語 & 表"), QStringLiteral("Revision=0")};
    QTest::newRow("dates keep their fields: no time-zone conversion")
        << metaXml("<meta:creation-date>2024-01-05T23:30:00+09:00</meta:creation-date><dc:date>1999-12-31T00:00:00-05:00</dc:date>")
        << QStringList{QStringLiteral("Revision=0"), QStringLiteral("Created=2024/01/05 23:30:00"),
                       QStringLiteral("Saved=1999/12/31 00:00:00")};
    QTest::newRow("a bare date is midnight")
        << metaXml("<meta:creation-date>2024-01-05</meta:creation-date>")
        << QStringList{QStringLiteral("Revision=0"), QStringLiteral("Created=2024/01/05 00:00:00")};
    QTest::newRow("dates that are none stay empty")
        << metaXml("<meta:creation-date>2024-13-40T25:00:00</meta:creation-date><dc:date>yesterday</dc:date>")
        << QStringList{QStringLiteral("Revision=0")};
    QTest::newRow("keywords in one container")
        << metaXml("<meta:keywords><meta:keyword>x</meta:keyword><meta:keyword>y z</meta:keyword></meta:keywords>")
        << QStringList{QStringLiteral("Tag=x,y z"), QStringLiteral("Revision=0")};
    QTest::newRow("the first element of a kind counts")
        << metaXml("<dc:title>first</dc:title><dc:title>second</dc:title><meta:editing-cycles>7</meta:editing-cycles>"
                   "<meta:editing-cycles>9</meta:editing-cycles>")
        << QStringList{QStringLiteral("Title=first"), QStringLiteral("Revision=7")};
    QTest::newRow("other namespaces and user-defined properties are not read")
        << metaXml("<x:title xmlns:x=\"urn:other\">no</x:title>"
                   "<meta:user-defined meta:name=\"Company\">ACME</meta:user-defined>")
        << QStringList{QStringLiteral("Revision=0")};
    // Only whole non-negative numbers are kept, with surrounding spaces trimmed (" 2 " gives 2).
    // "many", -1 and an unknown -count name are dropped.
    QTest::newRow("statistics that are no counts are left out")
        << metaXml("<meta:document-statistic meta:page-count=\"many\" meta:word-count=\"-1\" meta:foo-count=\"3\""
                   " meta:paragraph-count=\" 2 \"/>")
        << QStringList{QStringLiteral("Category=ParagraphCount=2"), QStringLiteral("Revision=0")};
    // 99999999999 is too large to be kept as a count, so Revision falls back to 0.
    QTest::newRow("editing cycles that are no count")
        << metaXml("<meta:editing-cycles>99999999999</meta:editing-cycles>") << QStringList{QStringLiteral("Revision=0")};
    QTest::newRow("text of child elements is joined")
        << metaXml("<dc:title>a<x>b<y>c</y></x>d</dc:title>")
        << QStringList{QStringLiteral("Title=abcd"), QStringLiteral("Revision=0")};
    // Text 64 levels of <x> deep inside the title is still read, while text 65 levels deep is
    // dropped without failing the parse.
    QTest::newRow("text nested deeper than 64 levels is cut")
        << metaXml("<dc:title>" + nested(64, "kept") + nested(65, "cut") + "</dc:title>")
        << QStringList{QStringLiteral("Title=kept"), QStringLiteral("Revision=0")};
    // Nesting far past the bound only loses the deep text: the parse still succeeds, and the
    // subject that follows is read.
    QTest::newRow("a title nested 30000 deep reads and the rest still counts")
        << metaXml("<dc:title>a" + nested(30000, "b") + "</dc:title><dc:subject>S</dc:subject>")
        << QStringList{QStringLiteral("Title=a"), QStringLiteral("Subject=S"), QStringLiteral("Revision=0")};
    // Each construct hides text that looks like a document type, an entity declaration or a tag
    // end, and none of it may be taken as markup. The CDATA text becomes the title word for word.
    QTest::newRow("quotes and markup in comments, CDATA and attribute values")
        << afterDeclaration("<!-- \"<!DOCTYPE x>\" -->", metaXml(
               "<dc:title a=\"'>\" b='\">'><![CDATA[<!ENTITY \"x\">]]></dc:title><?pi \"?>"))
        << QStringList{QStringLiteral("Title=<!ENTITY \"x\">"), QStringLiteral("Revision=0")};
    // A dc:title placed directly under the root, with no office:meta around it, is ignored.
    QTest::newRow("properties outside office:meta are not read")
        << QByteArray("<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                      " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>T</dc:title></office:document-meta>")
        << QStringList{QStringLiteral("Revision=0")};
    // clang-format on
}

void TestOdfReader::metaValues()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, expected);
    ReportValues values;
    QVERIFY(readOdfMeta(xml, values));
    QCOMPARE(filledValues(values), expected);
}

// Every row must make readOdfMeta return false, whether for broken XML or for input whose cost
// would grow far beyond its size. A document type is refused even when it declares nothing or is
// written in UTF-16. Also refused are 20,000 attributes, a tag over the length bound and a part
// longer than MaxXmlPartBytes.
void TestOdfReader::malformedMeta_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("cut off") << FullMeta.left(FullMeta.size() / 2);
    QTest::newRow("crossed elements") << metaXml("<dc:title><dc:subject></dc:title></dc:subject>");
    QTest::newRow("not XML at all") << QByteArray("PK\x03\x04 binary \xff\xfe");
    // Each entity holds ten of the one before it: a is 20 characters, b 200, and so on up to g at
    // 20,000,000. The three &g; references in the title would therefore expand to 60 million
    // characters.
    QTest::newRow("entities that expand without end")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaa\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                      "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]>"
                      "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                      " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><office:meta><dc:title>&g;&g;&g;</dc:title>"
                      "</office:meta></office:document-meta>");
    // One 4000-character entity referenced 50,000 times would expand to 200 million characters.
    const QByteArray entity = "<!DOCTYPE m [<!ENTITY e \"" + QByteArray(4000, 'e') + "\">]>";
    QTest::newRow("one entity used 50,000 times in the title")
        << afterDeclaration(entity, metaXml("<dc:title>" + QByteArray("&e;").repeated(50000) + "</dc:title>"));
    // The 5000 references, 20 million characters if expanded, lie in an element the reader skips,
    // yet the part must still be refused.
    QTest::newRow("entity references in an element that is skipped")
        << afterDeclaration(entity, metaXml("<meta:user-defined meta:name=\"n\">" + QByteArray("&e;").repeated(5000)
                                            + "</meta:user-defined>"));
    QTest::newRow("a document type that declares nothing")
        << afterDeclaration("<!DOCTYPE office:document-meta>", FullMeta);
    // The meta loses its declaration and gains a document type, and is then written as 16-bit code
    // units after an FF FE byte-order mark.
    const QString utf16 = QString::fromLatin1("<!DOCTYPE m>" + FullMeta.mid(FullMeta.indexOf("?>") + 2));
    QTest::newRow("a document type in UTF-16")
        << QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2);
    QByteArray attributes;
    for (int i = 0; i < 20000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("an element of 20,000 attributes")
        << metaXml("<meta:document-statistic" + attributes + "/>");
    QByteArray overTheLimit;
    for (int i = 0; i < 2000; ++i)
        overTheLimit += " a" + QByteArray::number(i) + "=\"\"";
    // The quoted ">" does not end the tag: the tag is still over the bound.
    QTest::newRow("a long tag whose first attribute value holds \">\"")
        << metaXml("<meta:document-statistic q=\">\"" + overTheLimit + "/>");
    // The same tag with single quotes, which have to be tracked as well as double ones.
    QTest::newRow("a long tag whose first attribute value holds \">\" in single quotes")
        << metaXml("<meta:document-statistic q='>'" + overTheLimit + "/>");
    // The title alone is MaxXmlPartBytes long, so with its wrapper the part is over that limit.
    QTest::newRow("a part far larger than a real one")
        << metaXml("<dc:title>" + QByteArray(MaxXmlPartBytes, 't') + "</dc:title>");
    // clang-format on
}

void TestOdfReader::malformedMeta()
{
    QFETCH(QByteArray, xml);
    ReportValues values;
    QVERIFY(!readOdfMeta(xml, values));
}

// Rows of packages written to doc.ods and read through readFile. mimetype may be missing, and a
// package without meta.xml still reads with only Revision=0. A package of another office format
// fails to open. A meta.xml over maxBytes, a malformed one, or one that is a folder gives the read
// error, in Japanese when langNum is 0.
void TestOdfReader::packages_data()
{
    // clang-format off
    QTest::addColumn<Members>("members");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("expectedError");

    const qint64 limit = OdfMetaReader::DefaultMaxMetaBytes;
    QTest::newRow("document with properties")
        << with(Package, QStringLiteral("meta.xml"), FullMeta) << limit << 1 << FullValues << QString();
    QTest::newRow("manifest without mimetype")
        << with(without(Package, QStringLiteral("mimetype")), QStringLiteral("meta.xml"), FullMeta) << limit << 1
        << FullValues << QString();
    QTest::newRow("no meta.xml: a document without properties")
        << Package << limit << 1 << QStringList{QStringLiteral("Revision=0")} << QString();
    QTest::newRow("an office package of another kind")
        << Members{{QStringLiteral("[Content_Types].xml"), "<Types/>"}, {QStringLiteral("docProps/core.xml"), "<cp/>"}}
        << limit << 1 << QStringList{} << OpenError;
    // About 100 kB of spaces compresses to almost nothing, so the 4096-byte limit must apply to
    // the unpacked size for this read to fail.
    QTest::newRow("meta.xml larger than the limit, however well packed")
        << with(Package, QStringLiteral("meta.xml"), metaXml("<!--" + QByteArray(100000, ' ') + "-->")) << qint64(4096)
        << 1 << QStringList{} << ReadError;
    QTest::newRow("meta.xml not well-formed")
        << with(Package, QStringLiteral("meta.xml"), FullMeta.left(100)) << limit << 1 << QStringList{} << ReadError;
    // The member meta.xml/inner makes meta.xml a folder in the zip, and reading it gives the read
    // error rather than an empty result.
    QTest::newRow("meta.xml is a folder")
        << with(Package, QStringLiteral("meta.xml/inner"), FullMeta) << limit << 1 << QStringList{} << ReadError;
    QTest::newRow("Japanese error text")
        << with(Package, QStringLiteral("meta.xml"), "<") << limit << 0 << QStringList{}
        << QStringLiteral("ドキュメントのプロパティ (meta.xml) を読み込めません");
    // clang-format on
}

void TestOdfReader::packages()
{
    QFETCH(Members, members);
    QFETCH(qint64, maxBytes);
    QFETCH(int, langNum);
    QFETCH(QStringList, expected);
    QFETCH(QString, expectedError);
    const QString file = path(QStringLiteral("doc.ods"));
    QVERIFY(writeZip(file, members));

    QString error;
    const QStringList values = readFile(file, maxBytes, langNum, error);
    QCOMPARE(error, expectedError);
    // The values are compared only when no error is expected.
    if (expectedError.isEmpty())
        QCOMPARE(values, expected);
}

// None of these files is an OpenDocument package. Names ending in .odt or .ods give the open
// error, whether the file is empty, a bare zip signature or a folder. A damaged .docx or .xls, or
// a folder named .xlsx, gives the plain unreadable error instead.
void TestOdfReader::notAPackage_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("expectedError");
    QTest::newRow("plain text") << "doc.odt" << QByteArray("not a zip\n") << false << 1 << OpenError;
    QTest::newRow("empty file") << "doc.ods" << QByteArray() << false << 1 << OpenError;
    QTest::newRow("zip signature and nothing else") << "doc.odt" << QByteArray("PK\x03\x04\x14\x00\x00\x00") << false
                                                    << 1 << OpenError;
    QTest::newRow("a folder named like a document") << "doc.odt" << QByteArray() << true << 1 << OpenError;
    // Reached in place of an office document that could not be opened either.
    QTest::newRow("damaged docx") << "doc.docx" << QByteArray("PK\x03\x04 cut") << false << 1 << UnreadableError;
    QTest::newRow("damaged xls, Japanese") << "book.xls" << QByteArray("\xD0\xCF\x11\xE0") << false << 0
                                           << QStringLiteral("ファイルを読み込めません");
    QTest::newRow("a folder named .xlsx") << "book.xlsx" << QByteArray() << true << 1 << UnreadableError;
    // clang-format on
}

void TestOdfReader::notAPackage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    QFETCH(int, langNum);
    QFETCH(QString, expectedError);
    const QString file = path(name);
    // A folder stands where the file is expected, and the reader must fail on it with the row's
    // error.
    if (folder) {
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QString error;
    // Only the error text is checked here; the returned values are ignored.
    readFile(file, OdfMetaReader::DefaultMaxMetaBytes, langNum, error);
    QCOMPARE(error, expectedError);
}

// The route is set per row. The rows expect .odt to reach the text-document route and .Ods the
// spreadsheet route, so the extension matches in any case.
void TestOdfReader::reportOfDocument_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<PropertyReport::Route>("route");
    QTest::addColumn<bool>("readable");
    QTest::newRow("text document") << QStringLiteral("doc.odt") << PropertyReport::TextDocumentRoute << true;
    QTest::newRow("spreadsheet, extension in small letters") << QStringLiteral("book.Ods")
                                                             << PropertyReport::SpreadsheetRoute << true;
    QTest::newRow("broken spreadsheet") << QStringLiteral("book.ods") << PropertyReport::SpreadsheetRoute << false;
    // clang-format on
}

void TestOdfReader::reportOfDocument()
{
    QFETCH(QString, name);
    QFETCH(PropertyReport::Route, route);
    QFETCH(bool, readable);
    const QString file = path(name);
    // A broken meta.xml ("<x") makes the read fail inside the report.
    QVERIFY(writeZip(
        file, with(Package, QStringLiteral("meta.xml"), readable ? FullMeta : QByteArray("<x"))));

    // StatxFileTimes supplies the file times that the report prints after the description block.
    StatxFileTimes times;
    PropertyReport report(times);
    OdfMetaReader reader;
    // Binds the reader to the row's route; the file name must lead build to that route for the
    // values to appear.
    report.setReader(route, &reader);
    const PropertyReport::Result result = report.build(file, 1);

    if (readable) {
        // The description block shows what was read, then the file times follow.
        QVERIFY(result.complete);
        QStringList lines;
        // Reads the file again directly to get the values the report should have shown.
        ReportPass pass(file, 1, lines);
        reader.read(pass);
        QCOMPARE(result.lines.mid(3, 16), descriptionBlock(1, pass.values));
        QCOMPARE(result.lines.at(20), QStringLiteral("【File】"));
    } else {
        // The report ends after the header with the reason: no block, no file times.
        QVERIFY(!result.complete);
        // Exactly four lines remain, and the last of them carries the read error.
        QCOMPARE(result.lines.size(), 4);
        QCOMPARE(result.lines.last(), QStringLiteral("  Error: ") + ReadError);
    }
}

QTEST_GUILESS_MAIN(TestOdfReader)
#include "tst_odfreader.moc"
