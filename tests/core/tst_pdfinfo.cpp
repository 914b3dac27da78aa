/*
 * Tests reading PDF metadata through an external info tool into report values. The pure parts are
 * checked first: full-width to ASCII conversion, the per-line parser and its dates, MsgDelay's
 * pumping against a clock, and the tool's arguments. PdfInfoReader then runs the real tool when it
 * is installed, or shell scripts written per test that print chosen output, hang, fail to start or
 * log their arguments. PropertyReport wraps the reader to build report lines. The later tests
 * check that a file is refused before the tool starts, that a nested run starts during a wait, and
 * that the wait sleeps rather than spins.
 */
#include "platform/EventPump.h"
#include "platform/RunTime.h"
#include "properties/core/FileTimes.h"
#include "properties/core/MsgDelay.h"
#include "properties/core/PdfInfoLine.h"
#include "properties/core/PdfInfoReader.h"
#include "properties/core/PropertyReport.h"
#include "properties/core/ToolProcess.h"
#include "properties/core/ZenToHan.h"

#include "FixedClock.h"
#include "tst_pdfinfo_values.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The date a date without a year, or with two digits of it, is read against.
const QDate Today(2024, 5, 1);

// A hex string of UTF-16BE with its byte-order mark, as PDF writers store non-ASCII text.
QByteArray utf16Hex(const QString &text)
{
    // Example: "A" gives <FEFF0041>. Each UTF-16 unit becomes four upper-case hex digits, so a
    // character outside the BMP comes out as its two surrogates.
    QByteArray hex("<FEFF");
    for (const QChar unit : text)
        hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// A one-page PDF with a correct cross-reference table and, unless empty, that Info dictionary.
QByteArray pdfFile(const QByteArray &version, const QByteArray &info)
{
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"};
    // The Info dictionary, when given, becomes object 4, which the trailer names as /Info 4 0 R.
    if (!info.isEmpty())
        objects << info;
    QByteArray pdf = "%PDF-" + version + "\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Each offset is taken before its object is appended, because that byte position is where
        // the xref entry must point.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The size also counts the free entry 0: three objects give 4 and four objects give 5.
    const QByteArray size = QByteArray::number(objects.size() + 1);
    pdf += "xref\n0 " + size + "\n0000000000 65535 f \n";
    // Each entry is a ten-digit offset, a five-digit generation and "n", as the cross-reference
    // table's fixed-width format requires.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + size + " /Root 1 0 R" + (info.isEmpty() ? "" : " /Info 4 0 R")
        + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Moves the clock on by a fixed step at every pump.
class SteppingPump : public EventPump
{
public:
    // Each pump both counts and moves the shared clock by step ticks, so MsgDelay sees time pass
    // only through its own pumping.
    SteppingPump(FixedClock &clock, qint64 step)
        : m_clock(clock)
        , m_step(step)
    {}
    void processEvents() override
    {
        ++pumps;
        m_clock.ticks += m_step;
    }
    int pumps = 0;

private:
    FixedClock &m_clock;
    qint64 m_step;
};

// The short date format that pdfInfoDate leaves in RunTime. It differs from the one init sets.
const QString ReportDateFormat = QStringLiteral("yyyy/mm/dd hh:nn:ss");

} // namespace

class TestPdfInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void zenToHan_data();
    void zenToHan();
    void infoLines_data();
    void infoLines();
    void dateLeavesReportFormat_data();
    void dateLeavesReportFormat();
    void msgDelay_data();
    void msgDelay();
    void toolArguments_data();
    void toolArguments();

    void realTool_data();
    void realTool();
    void reportOfPdf();
    void fakeToolOutput_data();
    void fakeToolOutput();
    void argumentsReachTheToolUnchanged();
    void hangingToolIsStopped_data();
    void hangingToolIsStopped();
    void toolThatCannotStart_data();
    void toolThatCannotStart();
    void fileThatIsNoRegularFile_data();
    void fileThatIsNoRegularFile();
    void reportStartedDuringTheWait();
    void waitUsesNoProcessor();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes);
    // A fake tool in xpdf/ that writes the pieces one after another with a pause
    // between them, then the shell lines given; returns its path.
    QString fakeTool(const QList<QByteArray> &pieces, bool toErrorOutput = false,
                     const QByteArray &tail = {});
    ReportValues readWith(const QString &program, const QString &file, int langNum = 1,
                          int timeoutMs = PdfInfoReader::DefaultTimeoutMs,
                          QStringList *lines = nullptr);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPdfInfo::init()
{
    // A new folder for each test function, so args, the pieces and the fake tool never carry over.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The tool writes dates in local time; UTC makes them the same on every machine.
    qputenv("TZ", "UTC");
    // The format set here differs from ReportDateFormat, so dateLeavesReportFormat can see the
    // change the date reader makes.
    RunTime::setShortDateFormat(QStringLiteral("yyyy/mm/dd"));
}

void TestPdfInfo::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString TestPdfInfo::fakeTool(const QList<QByteArray> &pieces, bool toErrorOutput,
                              const QByteArray &tail)
{
    QDir(m_dir->path()).mkpath(QStringLiteral("xpdf"));
    // First the script logs each argument it received, one per line, into the args file.
    // argumentsReachTheToolUnchanged reads this file back, and fileThatIsNoRegularFile expects it
    // to be absent.
    QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '"
        + QFile::encodeName(path(QStringLiteral("args"))) + "'\n";
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString piece = QStringLiteral("piece%1").arg(i);
        writeFile(piece, pieces.at(i));
        // The pause makes the reader get the pieces in separate reads, so a line split across two
        // pieces has to be joined.
        if (i > 0)
            script += "sleep 0.2\n";
        script +=
            "cat '" + QFile::encodeName(path(piece)) + "'" + (toErrorOutput ? " >&2" : "") + "\n";
    }
    // Every script ends with status 1, yet the tests expect the printed values, so a failing exit
    // does not discard what was read.
    script += tail + "exit 1\n";
    // toolThatCannotStart uses this same path, without creating it, for its missing case.
    const QString tool = path(QStringLiteral("xpdf/pdfinfo"));
    QFile file(tool);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
        return QString();
    // Without the owner execute bit, the script could not be started.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return tool;
}

ReportValues TestPdfInfo::readWith(const QString &program, const QString &file, int langNum,
                                   int timeoutMs, QStringList *lines)
{
    // The tool only runs on a regular file; the fake tools ignore its content.
    if (!QFileInfo::exists(file)) {
        // The file is created empty only when nothing exists at the path, so pipes, folders and
        // written files are left as they are.
        QFile empty(file);
        empty.open(QIODevice::WriteOnly);
    }
    QStringList ownLines;
    // Report lines go into the caller's list when one is given, and otherwise into a local list
    // that is dropped.
    ReportPass pass(file, langNum, lines ? *lines : ownLines);
    const SystemClock clock;
    PdfInfoReader reader(program, clock, nullptr, timeoutMs);
    reader.read(pass);
    return pass.values;
}

void TestPdfInfo::zenToHan_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letters and digits") << QStringLiteral("ＡＢＣ０１２９ａｂｚＺ") << QStringLiteral("ABC0129abzZ");
    QTest::newRow("signs inside the block") << QStringLiteral("：；＜＝＞？＠［＼］＾＿｀")
                                            << QStringLiteral(":;<=>?@[\\]^_`");
    // These signs are converted one by one.
    QTest::newRow("signs replaced one by one") << QStringLiteral("　．，－＋！＃＄％＆（）｛｝＊")
                                               << QStringLiteral(" .,-+!#$%&(){}*");
    QTest::newRow("closing quotation marks") << QStringLiteral("”’") << QStringLiteral("\"'");
    // The full-width double quote, single quote, slash, bar and tilde stay full-width, as does the
    // left double quotation mark, while the closing marks above convert.
    QTest::newRow("signs that stay full-width") << QStringLiteral("＂＇／｜～“")
                                                << QStringLiteral("＂＇／｜～“");
    QTest::newRow("kana and kanji stay") << QStringLiteral("日本語のカナ") << QStringLiteral("日本語のカナ");
    // U+FF0F stays, U+FF10 becomes 0, U+FF5A becomes z and U+FF5B becomes {. These are the edges
    // of the converted range as tested.
    QTest::newRow("edges of the block") << QStringLiteral("\uFF0F\uFF10\uFF5A\uFF5B")
                                        << QStringLiteral("\uFF0F0z{");
    // clang-format on
}

void TestPdfInfo::zenToHan()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ZenToHanStr(text), expected);
}

void TestPdfInfo::infoLines_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("title key in small letters, value trimmed")
        << QStringList{QStringLiteral("title:     My Document  ")} << QStringList{QStringLiteral("Title=My Document")};
    // A key counts only at the start of a line.
    QTest::newRow("key not at the start") << QStringList{QStringLiteral("My Title: x")} << QStringList{};
    QTest::newRow("line shorter than a key") << QStringList{QStringLiteral("Titl"), QString()} << QStringList{};
    // Full-width brackets and digits convert, but the full-width slash and tilde stay.
    QTest::newRow("full-width title comes out in ASCII")
        << QStringList{QStringLiteral("Title: （ＡＢＣ）１２／～")} << QStringList{QStringLiteral("Title=(ABC)12／～")};
    QTest::newRow("leading ideographic space becomes a space")
        << QStringList{QStringLiteral("Title:\u3000Ａ")} << QStringList{QStringLiteral("Title= A")};
    QTest::newRow("line break left by the tool is trimmed")
        << QStringList{QStringLiteral("Subject: s\r")} << QStringList{QStringLiteral("Subject=s")};
    // A later empty value replaces the earlier one, so the title drops out of filledValues.
    QTest::newRow("an empty value empties") << QStringList{QStringLiteral("Title: x"), QStringLiteral("Title:")}
                                            << QStringList{};
    QTest::newRow("author written full-width")
        << QStringList{QStringLiteral("Author:          Ｊｏｈｎ　Ｄｏｅ")} << QStringList{QStringLiteral("Author=John Doe")};
    QTest::newRow("version") << QStringList{QStringLiteral("PDF version:    1.7")}
                             << QStringList{QStringLiteral("Version=PDF-1.7")};
    // The version is copied as given after "PDF-", without the full-width conversion the text
    // values get.
    QTest::newRow("version is not converted") << QStringList{QStringLiteral("PDF version: １.７")}
                                              << QStringList{QStringLiteral("Version=PDF-１.７")};
    QTest::newRow("creator and producer joined")
        << QStringList{QStringLiteral("Creator: Writer"), QStringLiteral("Producer: ＬｉｂｒｅＯｆｆｉｃｅ")}
        << QStringList{QStringLiteral("Program=Writer/LibreOffice")};
    QTest::newRow("producer alone") << QStringList{QStringLiteral("Producer: LibreOffice")}
                                    << QStringList{QStringLiteral("Program=LibreOffice")};
    QTest::newRow("empty producer keeps the creator")
        << QStringList{QStringLiteral("Creator: Writer"), QStringLiteral("Producer:   ")}
        << QStringList{QStringLiteral("Program=Writer")};
    // Program follows the order of the lines: after producer P, a creator line replaces the whole
    // value with C.
    QTest::newRow("a creator after the producer replaces it")
        << QStringList{QStringLiteral("Producer: P"), QStringLiteral("Creator: C")} << QStringList{QStringLiteral("Program=C")};
    // Two-digit years are read against Today: 24 gives 2024, and 99 in the all-keys row gives
    // 1999.
    QTest::newRow("date as month/day/two-digit year")
        << QStringList{QStringLiteral("CreationDate:   01/05/24 09:03:07")}
        << QStringList{QStringLiteral("Created=2024/01/05 09:03:07")};
    // The weekday and the zone name are dropped, and the time is kept as written.
    QTest::newRow("date in the tool's C-locale form")
        << QStringList{QStringLiteral("CreationDate:    Fri Jan  5 09:03:07 2024 JST")}
        << QStringList{QStringLiteral("Created=2024/01/05 09:03:07")};
    QTest::newRow("modification date before 2000 keeps its century")
        << QStringList{QStringLiteral("ModDate:         Thu Jan  1 00:00:00 1970 UTC")}
        << QStringList{QStringLiteral("Saved=1970/01/01 00:00:00")};
    QTest::newRow("date in another form") << QStringList{QStringLiteral("CreationDate: Friday, January 5, 2024")}
                                          << QStringList{};
    // February 30 is not a real date, so no value is set.
    QTest::newRow("date that does not exist") << QStringList{QStringLiteral("ModDate: Fri Feb 30 09:03:07 2024 UTC")}
                                              << QStringList{};
    QTest::newRow("a bad date empties an earlier one")
        << QStringList{QStringLiteral("ModDate: 01/05/24 09:03:07"), QStringLiteral("ModDate: soon")} << QStringList{};
    // Keywords and lines with unknown keys add nothing to filledValues.
    QTest::newRow("other keys change nothing")
        << QStringList{QStringLiteral("Keywords:        a, b"), QStringLiteral("Pages:           1"),
                       QStringLiteral("Syntax Error: Couldn't read xref table")}
        << QStringList{};
    QTest::newRow("all keys")
        << QStringList{QStringLiteral("Title: T"), QStringLiteral("Subject: S"), QStringLiteral("Keywords: K"),
                       QStringLiteral("Author: A"), QStringLiteral("Creator: C"), QStringLiteral("Producer: P"),
                       QStringLiteral("CreationDate: 12/31/99 23:59:59"), QStringLiteral("ModDate: 02/29/24 00:00:00"),
                       QStringLiteral("PDF version: 2.0")}
        << QStringList{QStringLiteral("Title=T"), QStringLiteral("Subject=S"), QStringLiteral("Author=A"),
                       QStringLiteral("Version=PDF-2.0"), QStringLiteral("Program=C/P"),
                       QStringLiteral("Created=1999/12/31 23:59:59"), QStringLiteral("Saved=2024/02/29 00:00:00")};
    // clang-format on
}

void TestPdfInfo::infoLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    ReportValues values;
    for (const QString &line : lines)
        readPdfInfoLine(values, line, Today);
    QCOMPARE(filledValues(values), expected);
}

void TestPdfInfo::dateLeavesReportFormat_data()
{
    // clang-format off
    QTest::addColumn<QString>("value");
    QTest::newRow("a date") << QStringLiteral("01/05/24 09:03:07");
    QTest::newRow("no date") << QStringLiteral("never");
    // clang-format on
}

void TestPdfInfo::dateLeavesReportFormat()
{
    QFETCH(QString, value);
    // The result is ignored. Only the short date format left behind is checked, for both a
    // parsable and an unparsable value.
    pdfInfoDate(value, Today);
    QCOMPARE(RunTime::shortDateFormat(), ReportDateFormat);
}

void TestPdfInfo::msgDelay_data()
{
    // clang-format off
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<int>("expectedPumps");

    // MsgDelay(10) pumps until more than 10 ticks have passed. A step of 1 therefore needs 11
    // pumps, and with a step of 50 the first pump is enough.
    QTest::newRow("slow ticks: until more than 10 have passed") << qint64(0) << qint64(1) << 11;
    QTest::newRow("the first pump passes the target") << qint64(0) << qint64(50) << 1;
    // The start is 6 below 2^32, and the count is still 11, so the end is not computed in 32 bits,
    // where it would wrap past zero.
    QTest::newRow("ticks near the 32-bit end do not cut the wait short")
        << qint64(0xFFFFFFFA) << qint64(1) << 11;
    // clang-format on
}

void TestPdfInfo::msgDelay()
{
    QFETCH(qint64, start);
    QFETCH(qint64, step);
    QFETCH(int, expectedPumps);
    FixedClock clock;
    clock.ticks = start;
    SteppingPump pump(clock, step);
    MsgDelay(10, pump, clock);
    QCOMPARE(pump.pumps, expectedPumps);
}

void TestPdfInfo::toolArguments_data()
{
    // clang-format off
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    // The path stays a single argument, space included, after the encoding option.
    QTest::newRow("full path") << QStringLiteral("/data/a b.pdf")
                               << QStringList{QStringLiteral("-enc"), QStringLiteral("Shift-JIS"), QStringLiteral("/data/a b.pdf")};
    // A relative name starting with '-' gets "./" in front, so the tool cannot take it for an
    // option.
    QTest::newRow("a name that looks like an option")
        << QStringLiteral("-opw.pdf")
        << QStringList{QStringLiteral("-enc"), QStringLiteral("Shift-JIS"), QStringLiteral("./-opw.pdf")};
    // clang-format on
}

void TestPdfInfo::toolArguments()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    QCOMPARE(PdfInfoReader::arguments(file), expected);
}

void TestPdfInfo::realTool_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    // The non-ASCII strings are stored as UTF-16BE hex, so the conversion is tested on the tool's
    // real output. The title mixes kanji with full-width letters.
    const QByteArray info = "<< /Title " + utf16Hex(QStringLiteral("日本語タイトル（ＡＢＣ）"))
        + " /Author (John Doe) /Subject " + utf16Hex(QStringLiteral("件名"))
        + " /Keywords (k1, k2) /Creator (Writer) /Producer (LibreOffice 7)"
          " /CreationDate (D:20240105090307+09'00') /ModDate (D:20240229235959Z) >>";
    // The creation time 09:03:07 at +09:00 is printed in local time, which init set to UTC, giving
    // 00:03:07. Keywords does not appear.
    QTest::newRow("Info dictionary with UTF-16 strings")
        << pdfFile("1.7", info)
        << QStringList{QStringLiteral("Title=日本語タイトル(ABC)"), QStringLiteral("Subject=件名"),
                       QStringLiteral("Author=John Doe"), QStringLiteral("Version=PDF-1.7"),
                       QStringLiteral("Program=Writer/LibreOffice 7"), QStringLiteral("Created=2024/01/05 00:03:07"),
                       QStringLiteral("Saved=2024/02/29 23:59:59")};
    QTest::newRow("no Info dictionary") << pdfFile("1.4", {}) << QStringList{QStringLiteral("Version=PDF-1.4")};
    // The tool's messages about a file that is not a PDF match no key, so nothing is filled.
    QTest::newRow("not a PDF: the tool's messages match no key") << QByteArray("plain text\n") << QStringList{};
    // clang-format on
}

void TestPdfInfo::realTool()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // The test is skipped rather than failed when no tool is installed.
    if (tool.isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    writeFile(QStringLiteral("doc.pdf"), bytes);
    QCOMPARE(filledValues(readWith(tool, path(QStringLiteral("doc.pdf")))), expected);
}

void TestPdfInfo::reportOfPdf()
{
    // The values the tool gave are the ones the description block prints.
    const QString tool = fakeTool({"Title: T\nAuthor: A\nPDF version: 1.5\n"});
    writeFile(QStringLiteral("a.pdf"), "%PDF");
    StatxFileTimes times;
    PropertyReport report(times);
    const SystemClock clock;
    PdfInfoReader reader(tool, clock, nullptr);
    report.setReader(PropertyReport::PdfRoute, &reader);
    report.setPdfInfoExists(true);

    // Language number 1 gives the English report lines.
    const PropertyReport::Result result = report.build(path(QStringLiteral("a.pdf")), 1);
    QVERIFY(result.complete);
    ReportValues expected;
    expected.TitleStr = QStringLiteral("T");
    expected.sakuseisyaStr = QStringLiteral("A");
    expected.versionbangouStr = QStringLiteral("PDF-1.5");
    // The description block is the 16 lines starting at index 3. It is compared with a block built
    // from values set by hand to match the fake output.
    QCOMPARE(result.lines.mid(3, 16), descriptionBlock(1, expected));
}

void TestPdfInfo::fakeToolOutput_data()
{
    // clang-format off
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<bool>("toErrorOutput");
    QTest::addColumn<QStringList>("expected");

    // The CR before each LF is trimmed from the values.
    QTest::newRow("lines ending in CR LF") << QList<QByteArray>{"Title:  T\r\nAuthor: A\r\n"} << false
                                           << QStringList{QStringLiteral("Title=T"), QStringLiteral("Author=A")};
    QTest::newRow("Shift-JIS text") << QList<QByteArray>{"Title: \x82\x60\x82\x61\x93\xfa\x96\x7b\n"} << false
                                    << QStringList{QStringLiteral("Title=AB日本")};
    // An invalid byte shows as U+001A in its own line only, and the next piece's line reads
    // normally.
    QTest::newRow("broken Shift-JIS spoils only its own line")
        << QList<QByteArray>{"Title: A\xff" "B\x81\n", "Author: ok\n"} << false
        << QStringList{QStringLiteral("Title=A\u001AB"), QStringLiteral("Author=ok")};
    // Output that ends without a line break still yields its last line.
    QTest::newRow("last line without a line break") << QList<QByteArray>{"Author: A\nTitle: last"} << false
                                                    << QStringList{QStringLiteral("Title=last"), QStringLiteral("Author=A")};
    // The producer is split across two writes 0.2 s apart. It is read as one line and joined to
    // the creator only once.
    QTest::newRow("producer arriving in two pieces is joined once")
        << QList<QByteArray>{"Creator: C\nProducer: Libre", "Office\n"} << false
        << QStringList{QStringLiteral("Program=C/LibreOffice")};
    // The explicit length keeps the NUL in the bytes, and the value keeps it too.
    QTest::newRow("NUL inside a value") << QList<QByteArray>{QByteArray("Title: a\0b\n", 11)} << false
                                        << QStringList{QStringLiteral("Title=a") + QChar(0) + QStringLiteral("b")};
    // A 1 MiB line is cut to ToolProcess::MaxLineBytes. Taking away the 7 bytes of "Title: "
    // leaves the x's expected, and the next line is still read.
    QTest::newRow("an endless line is cut and the next line still read")
        << QList<QByteArray>{"Title: " + QByteArray(1024 * 1024, 'x') + "\nAuthor: after\n"} << false
        << QStringList{QStringLiteral("Title=") + QString(ToolProcess::MaxLineBytes - 7, QLatin1Char('x')),
                       QStringLiteral("Author=after")};
    // Output on standard error is parsed the same way as standard output.
    QTest::newRow("error output is read too") << QList<QByteArray>{"Title: on stderr\n"} << true
                                              << QStringList{QStringLiteral("Title=on stderr")};
    // clang-format on
}

void TestPdfInfo::fakeToolOutput()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(bool, toErrorOutput);
    QFETCH(QStringList, expected);
    const QString tool = fakeTool(pieces, toErrorOutput);
    QCOMPARE(filledValues(readWith(tool, path(QStringLiteral("a.pdf")))), expected);
}

void TestPdfInfo::argumentsReachTheToolUnchanged()
{
    // No shell sees the name: quotes, "$(...)" and ";" stay characters of it.
    const QString name = QStringLiteral("a \"b\" $(touch injected); 'c' `d`.pdf");
    const QString tool = fakeTool({"Title: T\n"});
    readWith(tool, path(name));

    // The fake tool wrote one argument per line, and SkipEmptyParts drops the empty string after
    // the final newline.
    QFile args(path(QStringLiteral("args")));
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QStringList received =
        QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(received,
             (QStringList{QStringLiteral("-enc"), QStringLiteral("Shift-JIS"), path(name)}));
    // If a shell had run the name, "injected" would exist in the working directory or in the test
    // folder.
    QVERIFY(!QFile::exists(QStringLiteral("injected")));
    QVERIFY(!QFile::exists(path(QStringLiteral("injected"))));
}

void TestPdfInfo::hangingToolIsStopped_data()
{
    // clang-format off
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("expectedLine");
    QTest::newRow("Japanese") << 0 << QStringLiteral("  PDF情報ツールが時間内に終了しないため、中止しました");
    QTest::newRow("English") << 1 << QStringLiteral("  The PDF information tool did not finish in time and was stopped");
    // clang-format on
}

void TestPdfInfo::hangingToolIsStopped()
{
    QFETCH(int, langNum);
    QFETCH(QString, expectedLine);
    // exec replaces the shell with sleep, so the hanging process is the one that was started, not
    // a child of it.
    const QString tool = fakeTool({"Title: before the hang\n"}, false, "exec sleep 60\n");

    QElapsedTimer elapsed;
    elapsed.start();
    QStringList lines;
    // Long enough for a loaded machine to start the script and print its first line.
    const ReportValues values =
        readWith(tool, path(QStringLiteral("a.pdf")), langNum, 3000, &lines);
    // The bound is far above the 3000 ms time-out, so a slow machine still passes, yet well under
    // the 60 s sleep.
    QVERIFY2(elapsed.elapsed() < 20000, "the wait ended long after its time-out");
    // What came before the hang is kept; the report says the tool was stopped.
    QCOMPARE(filledValues(values), QStringList{QStringLiteral("Title=before the hang")});
    // The stop message is the only report line, in the chosen language: 0 is Japanese and 1 is
    // English.
    QCOMPARE(lines, QStringList{expectedLine});
}

void TestPdfInfo::toolThatCannotStart_data()
{
    // clang-format off
    QTest::addColumn<QString>("toolName");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("expectedError");
    // No fake tool is written in this test, so nothing exists at this tool path.
    QTest::newRow("missing") << QStringLiteral("xpdf/pdfinfo") << 1
                             << QStringLiteral("  Error: Unable to start the PDF information tool: ");
    // plain is a script without the execute bit.
    QTest::newRow("not executable") << QStringLiteral("plain") << 1
                                    << QStringLiteral("  Error: Unable to start the PDF information tool: ");
    QTest::newRow("a folder, in Japanese") << QStringLiteral("folder") << 0
                                           << QStringLiteral("  エラー：PDF情報ツールを起動できません：");
    // clang-format on
}

void TestPdfInfo::toolThatCannotStart()
{
    QFETCH(QString, toolName);
    QFETCH(int, langNum);
    QFETCH(QString, expectedError);
    writeFile(QStringLiteral("plain"), "#!/bin/sh\necho 'Title: T'\n");
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("folder")));
    writeFile(QStringLiteral("a.pdf"), "%PDF");

    StatxFileTimes times;
    PropertyReport report(times);
    const SystemClock clock;
    PdfInfoReader reader(path(toolName), clock, nullptr);
    report.setReader(PropertyReport::PdfRoute, &reader);
    report.setPdfInfoExists(true);

    // The report ends after its header with the reason.
    const PropertyReport::Result result = report.build(path(QStringLiteral("a.pdf")), langNum);
    QVERIFY(!result.complete);
    // Three header lines, then the error line, which ends with the tool's path.
    QCOMPARE(result.lines.size(), 4);
    QCOMPARE(result.lines.last(), expectedError + path(toolName));
}

void TestPdfInfo::fileThatIsNoRegularFile_data()
{
    // clang-format off
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("expectedError");
    QTest::newRow("a pipe") << QStringLiteral("pipe") << 1 << QStringLiteral("  Error: Unable to read the file");
    QTest::newRow("missing") << QStringLiteral("missing") << 1 << QStringLiteral("  Error: Unable to read the file");
    QTest::newRow("a folder, in Japanese") << QStringLiteral("folder") << 0
                                           << QStringLiteral("  エラー：ファイルを読み込めません");
    // clang-format on
}

void TestPdfInfo::fileThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(int, langNum);
    QFETCH(QString, expectedError);
    const QString file = path(QStringLiteral("a.pdf"));
    // Makes a named pipe or a folder at the file's path. For "missing", nothing is made.
    if (kind == QLatin1String("pipe"))
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(file));
    const QString tool = fakeTool({"Title: T\n"});

    StatxFileTimes times;
    PropertyReport report(times);
    const SystemClock clock;
    PdfInfoReader reader(tool, clock, nullptr);
    report.setReader(PropertyReport::PdfRoute, &reader);
    report.setPdfInfoExists(true);

    // Refused before the tool runs: no wait for the time-out, the report ends with the reason.
    QElapsedTimer timer;
    timer.start();
    const PropertyReport::Result result = report.build(file, langNum);
    // Finishing in under half the default time-out shows that the file was refused without any
    // wait.
    QVERIFY(timer.elapsed() < PdfInfoReader::DefaultTimeoutMs / 2);
    // No args file means the tool never ran.
    QVERIFY(!QFile::exists(path(QStringLiteral("args"))));
    QVERIFY(!result.complete);
    QCOMPARE(result.lines.size(), 4);
    QCOMPARE(result.lines.last(), expectedError);
}

void TestPdfInfo::reportStartedDuringTheWait()
{
    // Each run names its file in the title after a pause, so a run started
    // inside another's wait overlaps it.
    const QString tool = fakeTool({}, false, "sleep 0.3\necho \"Title: $3\"\n");
    const QString outer = path(QStringLiteral("outer.pdf"));
    const QString inner = path(QStringLiteral("inner.pdf"));

    ReportValues innerValues;
    // The timer can fire only if the outer read pumps events while it waits. It then runs a whole
    // inner read inside that wait.
    QTimer::singleShot(50, this, [&] { innerValues = readWith(tool, inner); });
    const ReportValues outerValues = readWith(tool, outer);

    // Each script sleeps 0.3 s and then prints its third argument, the path after -enc and
    // Shift-JIS. Each run getting its own path as title shows that the overlapping runs kept their
    // output apart.
    QCOMPARE(filledValues(innerValues), QStringList{QStringLiteral("Title=") + inner});
    QCOMPARE(filledValues(outerValues), QStringList{QStringLiteral("Title=") + outer});
}

void TestPdfInfo::waitUsesNoProcessor()
{
    const QString tool = fakeTool({}, false, "sleep 1.5\necho 'Title: T'\n");
    // Returns the user plus system time this process has used so far, in seconds.
    const auto processorSeconds = [] {
        rusage self = {};
        getrusage(RUSAGE_SELF, &self);
        const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
        return seconds(self.ru_utime) + seconds(self.ru_stime);
    };

    QElapsedTimer elapsed;
    elapsed.start();
    const double before = processorSeconds();
    const ReportValues values = readWith(tool, path(QStringLiteral("a.pdf")));
    // Only the read itself is measured. It may use under 10% of the wall time, which with the 1.5
    // s sleep is about 0.15 s of processor.
    const double used = processorSeconds() - before;
    QCOMPARE(filledValues(values), QStringList{QStringLiteral("Title=T")});
    // The wait sleeps until the tool's output or its end comes; a busy wait
    // keeps a processor at work all along.
    QVERIFY2(
        used < 0.1 * elapsed.elapsed() / 1000.0,
        qPrintable(QStringLiteral("%1 s of processor in %2 ms").arg(used).arg(elapsed.elapsed())));
}

// Runs the tests under a QCoreApplication, whose event loop the timer in
// reportStartedDuringTheWait needs.
QTEST_GUILESS_MAIN(TestPdfInfo)
#include "tst_pdfinfo.moc"
