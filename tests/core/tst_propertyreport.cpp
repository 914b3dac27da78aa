#include "properties/core/PropertyReport.h"

#include "tst_fakefiletimes.h"
#include "tst_shelllink_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QString Stars = QStringLiteral("*************************************************");

// A reader that records its calls and names itself in the title.
class StubReader : public ReportReader
{
public:
    explicit StubReader(const QString &name)
        : m_name(name)
    {}

    void read(ReportPass &pass) override
    {
        calls << QFileInfo(pass.FileName).fileName();
        pass.values.TitleStr = m_name;
        if (during)
            during(pass);
    }

    QStringList calls;
    std::function<void(ReportPass &)> during;

private:
    QString m_name;
};

QStringList header(const QString &name)
{
    return {Stars, QStringLiteral("ファイル名：") + name, Stars};
}

QStringList noProperties(int lang)
{
    if (lang == 0)
        return {
            QStringLiteral("詳細プロパティが取得できません"),
            QStringLiteral("ファイルの作成あるいは読込み可能なアプリケーションで調べてください")};
    return {QStringLiteral("Unable to get detailed properties"),
            QStringLiteral("Please check the application that can create or read the file.")};
}

QStringList fileTimes(int lang)
{
    if (lang == 0)
        return {QStringLiteral("【ファイル】"), QStringLiteral("  作成日時：2024/01/02 03:04:05"),
                QStringLiteral("  最終アクセス日時：2024/02/03 04:05:06"),
                QStringLiteral("  更新日時：2024/03/04 05:06:07")};
    return {QStringLiteral("【File】"), QStringLiteral("  Creation：2024/01/02 03:04:05"),
            QStringLiteral("  Last access：2024/02/03 04:05:06"),
            QStringLiteral("  Update：2024/03/04 05:06:07")};
}

// The Japanese description block with only the title filled.
QStringList descriptionWithTitle(const QString &title)
{
    return {QStringLiteral("【説明】"),
            QStringLiteral("  タイトル： ") + title,
            QStringLiteral("  表題： "),
            QStringLiteral("  タグ： "),
            QStringLiteral("  分類項目： "),
            QStringLiteral("  コメント： "),
            QStringLiteral("【元の場所】"),
            QStringLiteral("  作成者： "),
            QStringLiteral("  前回保存者： "),
            QStringLiteral("  改訂番号： "),
            QStringLiteral("  バージョン番号： "),
            QStringLiteral("  プログラム名： "),
            QStringLiteral("  会社： "),
            QStringLiteral("  マネージャ： "),
            QStringLiteral("  コンテンツの作成日時： "),
            QStringLiteral("  前回の保存日時： ")};
}

// A line of a report as a copy of it gives it: each escape its character.
QString trueLine(const PropertyReport::Result &result, qsizetype line)
{
    QString text = result.lines.at(line);
    const QList<ShownEscape> escapes = result.escapes.value(line);
    for (auto escape = escapes.crbegin(); escape != escapes.crend(); ++escape)
        text.replace(escape->at, escape->length, QChar(escape->original));
    return text;
}

// A plain file's report after its header.
QStringList plainBody(int lang)
{
    return noProperties(lang) + QStringList{QString()} + fileTimes(lang) + QStringList{QString()};
}

} // namespace

class TestPropertyReport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void plainFile_data();
    void plainFile();
    void descriptionBlockInEnglish();
    void refusedPaths_data();
    void refusedPaths();
    void controlCharactersInNamesShowEscaped_data();
    void controlCharactersInNamesShowEscaped();
    void routes_data();
    void routes();
    void routesWithoutReaders_data();
    void routesWithoutReaders();
    void foundPropertySetsReplaceTheNoPropertiesText();
    void readerEndingTheReport();
    void readerError();
    void reportStartedInsideAnother();
    void shortcuts_data();
    void shortcuts();
    void longShortcutChainStops();
    void longLinesAreCut_data();
    void longLinesAreCut();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void makeFile(const QString &name, const QByteArray &bytes = "text");
    void makeLink(const QString &name, const QString &target);

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeFileTimes m_times;
};

void TestPropertyReport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_times.unreadable.clear();
}

void TestPropertyReport::makeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestPropertyReport::makeLink(const QString &name, const QString &target)
{
    LinkSpec spec;
    spec.target = target;
    makeFile(name, shellLinkBytes(spec));
}

void TestPropertyReport::plainFile_data()
{
    // clang-format off
    QTest::addColumn<int>("lang");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("Japanese") << 0
                              << QStringList{Stars,
                                             QStringLiteral("ファイル名：notes.txt"),
                                             Stars,
                                             QStringLiteral("詳細プロパティが取得できません"),
                                             QStringLiteral("ファイルの作成あるいは読込み可能なアプリケーションで調べてください"),
                                             QString(),
                                             QStringLiteral("【ファイル】"),
                                             QStringLiteral("  作成日時：2024/01/02 03:04:05"),
                                             QStringLiteral("  最終アクセス日時：2024/02/03 04:05:06"),
                                             QStringLiteral("  更新日時：2024/03/04 05:06:07"),
                                             QString()};
    const QStringList english{Stars,
                              QStringLiteral("ファイル名：notes.txt"),
                              Stars,
                              QStringLiteral("Unable to get detailed properties"),
                              QStringLiteral("Please check the application that can create or read the file."),
                              QString(),
                              QStringLiteral("【File】"),
                              QStringLiteral("  Creation：2024/01/02 03:04:05"),
                              QStringLiteral("  Last access：2024/02/03 04:05:06"),
                              QStringLiteral("  Update：2024/03/04 05:06:07"),
                              QString()};
    QTest::newRow("English") << 1 << english;
    QTest::newRow("another language number prints English") << 2 << english;
    // clang-format on
}

void TestPropertyReport::plainFile()
{
    QFETCH(int, lang);
    QFETCH(QStringList, expected);

    makeFile(QStringLiteral("notes.txt"));
    const PropertyReport::Result result =
        PropertyReport(m_times).build(path(QStringLiteral("notes.txt")), lang);
    QCOMPARE(result.lines, expected);
    QVERIFY(result.complete);
}

void TestPropertyReport::descriptionBlockInEnglish()
{
    ReportValues values;
    values.TitleStr = QStringLiteral("T");
    values.hyoudaiStr = QStringLiteral("S");
    values.tagStr = QStringLiteral("G");
    values.bunruikoumokuStr = QStringLiteral("C");
    values.commentStr = QStringLiteral("M");
    values.sakuseisyaStr = QStringLiteral("A");
    values.zenkaihozonsyaStr = QStringLiteral("L");
    values.kaiteibangouStr = QStringLiteral("R");
    values.versionbangouStr = QStringLiteral("V");
    values.programumeiStr = QStringLiteral("P");
    values.kaisyaStr = QStringLiteral("Y");
    values.managerStr = QStringLiteral("N");
    values.contentssakuseidateStr = QStringLiteral("D1");
    values.zenkaihozondateStr = QStringLiteral("D2");

    const QStringList expected{QStringLiteral("【Explanation】"),
                               QStringLiteral("  Title： T"),
                               QStringLiteral("  Subject： S"),
                               QStringLiteral("  Tag： G"),
                               QStringLiteral("  Classification： C"),
                               QStringLiteral("  Comment： M"),
                               QStringLiteral("【Original location】"),
                               QStringLiteral("  Author： A"),
                               QStringLiteral("  Last saved by： L"),
                               QStringLiteral("  Revision number： R"),
                               QStringLiteral("  Version number： V"),
                               QStringLiteral("  Program name： P"),
                               QStringLiteral("  Company： Y"),
                               QStringLiteral("  Manager： N"),
                               QStringLiteral("  Content creation date & time： D1"),
                               QStringLiteral("  Last save date & time： D2")};
    QCOMPARE(descriptionBlock(1, values), expected);
}

void TestPropertyReport::refusedPaths_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("errorLine");

    QTest::newRow("a folder") << QStringLiteral("folder") << 0 << QStringLiteral("  ファイルが見つかりません：%D/folder");
    QTest::newRow("a vanished file") << QStringLiteral("gone.txt") << 0 << QStringLiteral("  ファイルが見つかりません：%D/gone.txt");
    QTest::newRow("a vanished file, English") << QStringLiteral("gone.txt") << 1 << QStringLiteral("  File not found: %D/gone.txt");
    // clang-format on
}

void TestPropertyReport::refusedPaths()
{
    QFETCH(QString, name);
    QFETCH(int, lang);
    QFETCH(QString, errorLine);

    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const PropertyReport::Result result = PropertyReport(m_times).build(path(name), lang);

    // The report goes as far as the first time and then says why it stops.
    const QStringList expected = header(name) + noProperties(lang)
        + QStringList{QString(), fileTimes(lang).first(),
                      QString(errorLine).replace(QStringLiteral("%D"), m_dir->path())};
    QCOMPARE(result.lines, expected);
    QVERIFY(!result.complete);
}

// A name may hold any character but "/" and NUL; shown raw, its line breaks
// would print lines of the name-giver's choosing into the report, and a
// bidirectional override would turn the rest of its line around.
enum NamedFile { Present, Vanished, TimesUnreadable };
Q_DECLARE_METATYPE(NamedFile)

void TestPropertyReport::controlCharactersInNamesShowEscaped_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<NamedFile>("file");
    QTest::addColumn<QString>("shown");

    QTest::newRow("line breaks") << QStringLiteral("x.docx\nタイトル： FORGED\n.txt") << Present
                                 << QStringLiteral("x.docx\\u000Aタイトル： FORGED\\u000A.txt");
    QTest::newRow("return, tab, escape, delete") << QStringLiteral("a\r\t\x1b\x7f.txt") << Present
                                                  << QStringLiteral("a\\u000D\\u0009\\u001B\\u007F.txt");
    QTest::newRow("delete alone") << QStringLiteral("a\x7f.txt") << Present << QStringLiteral("a\\u007F.txt");
    QTest::newRow("next line, line and paragraph separators") << QStringLiteral("a\u0085b\u2028c\u2029.txt") << Present
                                                               << QStringLiteral("a\\u0085b\\u2028c\\u2029.txt");
    QTest::newRow("the two characters a text view takes as a line's end") << QStringLiteral("a\uFDD0b\uFDD1.txt") << Present
                                                                          << QStringLiteral("a\\uFDD0b\\uFDD1.txt");
    QTest::newRow("bidirectional override, embedding and isolate") << QStringLiteral("photo\u202Egpj.exe\u202A\u2067") << Present
                                                                    << QStringLiteral("photo\\u202Egpj.exe\\u202A\\u2067");
    QTest::newRow("right-to-left text and marks show as they are") << QStringLiteral("שלום\u200F 1.txt") << Present
                                                                    << QStringLiteral("שלום\u200F 1.txt");
    QTest::newRow("a vanished file") << QStringLiteral("gone\n.txt") << Vanished << QStringLiteral("gone\\u000A.txt");
    QTest::newRow("a file whose times cannot be read") << QStringLiteral("locked\n.txt") << TimesUnreadable
                                                       << QStringLiteral("locked\\u000A.txt");
    // clang-format on
}

void TestPropertyReport::controlCharactersInNamesShowEscaped()
{
    QFETCH(QString, name);
    QFETCH(NamedFile, file);
    QFETCH(QString, shown);

    if (file != Vanished)
        makeFile(name);
    if (file == TimesUnreadable)
        m_times.unreadable = path(name);
    const PropertyReport::Result result = PropertyReport(m_times).build(path(name), 0);

    // A file whose times cannot be had: the report stops at its first time, with its path.
    QStringList body = plainBody(0);
    if (file == Vanished)
        body = noProperties(0)
            + QStringList{QString(), fileTimes(0).first(),
                          QStringLiteral("  ファイルが見つかりません：") + path(shown)};
    if (file == TimesUnreadable)
        body = noProperties(0)
            + QStringList{QString(), fileTimes(0).first(),
                          QStringLiteral("  ファイルの日時を読み込めません：") + path(shown)};
    QCOMPARE(result.lines, header(shown) + body);
    // A copy of the name's line gives the name itself.
    QCOMPARE(trueLine(result, 1), QStringLiteral("ファイル名：") + name);
}

void TestPropertyReport::routes_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pdfTool");
    QTest::addColumn<QString>("reader");       // the reader that ran, if any
    QTest::addColumn<bool>("descriptionBlock"); // printed by the frame

    QTest::newRow("pdf") << QStringLiteral("a.pdf") << true << QStringLiteral("pdf") << true;
    QTest::newRow("pdf in mixed case") << QStringLiteral("a.Pdf") << true << QStringLiteral("pdf") << true;
    QTest::newRow("pdf without the tool") << QStringLiteral("b.PDF") << false << QString() << true;
    QTest::newRow("full-width extension") << QStringLiteral("a.ＰＤＦ") << true << QStringLiteral("sets") << false;
    QTest::newRow("ods") << QStringLiteral("a.ods") << true << QStringLiteral("sheet") << true;
    QTest::newRow("xlsx") << QStringLiteral("a.XLSX") << true << QStringLiteral("sheet") << true;
    QTest::newRow("xls") << QStringLiteral("a.xls") << true << QStringLiteral("sheet") << true;
    QTest::newRow("xlsm") << QStringLiteral("a.xlsm") << true << QStringLiteral("sheet") << true;
    QTest::newRow("odt") << QStringLiteral("a.odt") << true << QStringLiteral("text") << true;
    QTest::newRow("docx") << QStringLiteral("a.docx") << true << QStringLiteral("text") << true;
    QTest::newRow("doc") << QStringLiteral("a.doc") << true << QStringLiteral("text") << true;
    QTest::newRow("docm") << QStringLiteral("a.docm") << true << QStringLiteral("text") << true;
    QTest::newRow("pptx") << QStringLiteral("a.pptx") << true << QStringLiteral("slides") << true;
    QTest::newRow("pptm") << QStringLiteral("a.pptm") << true << QStringLiteral("slides") << true;
    QTest::newRow("ppt takes the property sets") << QStringLiteral("a.ppt") << true << QStringLiteral("sets") << false;
    QTest::newRow("xlsb takes the property sets") << QStringLiteral("a.xlsb") << true << QStringLiteral("sets") << false;
    QTest::newRow("no extension") << QStringLiteral("README") << true << QStringLiteral("sets") << false;
    QTest::newRow("dot in a folder name only") << QStringLiteral("dir.pdf/README") << true << QStringLiteral("sets") << false;
    // clang-format on
}

void TestPropertyReport::routes()
{
    QFETCH(QString, name);
    QFETCH(bool, pdfTool);
    QFETCH(QString, reader);
    QFETCH(bool, descriptionBlock);

    QVERIFY(QDir(m_dir->path()).mkpath(QFileInfo(path(name)).path()));
    makeFile(name);
    StubReader pdf(QStringLiteral("pdf")), sheet(QStringLiteral("sheet")),
        text(QStringLiteral("text")), slides(QStringLiteral("slides")),
        sets(QStringLiteral("sets"));
    PropertyReport report(m_times);
    report.setReader(PropertyReport::PdfRoute, &pdf);
    report.setReader(PropertyReport::SpreadsheetRoute, &sheet);
    report.setReader(PropertyReport::TextDocumentRoute, &text);
    report.setReader(PropertyReport::PresentationRoute, &slides);
    report.setReader(PropertyReport::PropertySetRoute, &sets);
    report.setPdfInfoExists(pdfTool);

    const PropertyReport::Result result = report.build(path(name), 0);

    QStringList ran;
    for (const StubReader *stub : {&pdf, &sheet, &text, &slides, &sets}) {
        if (!stub->calls.isEmpty())
            ran << stub->calls;
    }
    QCOMPARE(ran, reader.isEmpty() ? QStringList() : QStringList{QFileInfo(name).fileName()});
    const QStringList body = descriptionBlock ? descriptionWithTitle(reader) : noProperties(0);
    QCOMPARE(result.lines,
             header(QFileInfo(name).fileName()) + body + QStringList{QString()} + fileTimes(0)
                 + QStringList{QString()});
    QVERIFY(result.complete);
}

void TestPropertyReport::routesWithoutReaders_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::newRow("pdf") << QStringLiteral("a.pdf");
    QTest::newRow("xlsx") << QStringLiteral("a.xlsx");
    QTest::newRow("docx") << QStringLiteral("a.docx");
    QTest::newRow("pptx") << QStringLiteral("a.pptx");
    // clang-format on
}

void TestPropertyReport::routesWithoutReaders()
{
    QFETCH(QString, name);

    makeFile(name);
    PropertyReport report(m_times);
    report.setPdfInfoExists(true);
    const PropertyReport::Result result = report.build(path(name), 0);
    QCOMPARE(result.lines, header(name) + plainBody(0));
    QVERIFY(result.complete);
}

void TestPropertyReport::foundPropertySetsReplaceTheNoPropertiesText()
{
    makeFile(QStringLiteral("image.jpg"));
    StubReader sets(QStringLiteral("found"));
    sets.during = [](ReportPass &pass) {
        pass.append(QStringLiteral("Media file"));
        pass.appendDescriptionBlock();
        pass.Found = true;
    };
    PropertyReport report(m_times);
    report.setReader(PropertyReport::PropertySetRoute, &sets);

    const PropertyReport::Result result = report.build(path(QStringLiteral("image.jpg")), 0);
    QCOMPARE(result.lines,
             header(QStringLiteral("image.jpg")) + QStringList{QStringLiteral("Media file")}
                 + descriptionWithTitle(QStringLiteral("found")) + QStringList{QString()}
                 + fileTimes(0) + QStringList{QString()});
}

void TestPropertyReport::readerEndingTheReport()
{
    makeFile(QStringLiteral("a.odt"));
    StubReader text(QStringLiteral("text"));
    text.during = [](ReportPass &pass) {
        pass.append(QStringLiteral("OpenOffice could not be started"));
        pass.EndReport = true;
    };
    PropertyReport report(m_times);
    report.setReader(PropertyReport::TextDocumentRoute, &text);

    const PropertyReport::Result result = report.build(path(QStringLiteral("a.odt")), 0);
    QCOMPARE(result.lines,
             header(QStringLiteral("a.odt"))
                 + QStringList{QStringLiteral("OpenOffice could not be started")});
    QVERIFY(!result.complete);
}

void TestPropertyReport::readerError()
{
    makeFile(QStringLiteral("a.doc"));
    StubReader text(QStringLiteral("text"));
    text.during = [](ReportPass &) { throw std::runtime_error("automation failed"); };
    PropertyReport report(m_times);
    report.setReader(PropertyReport::TextDocumentRoute, &text);

    const PropertyReport::Result japanese = report.build(path(QStringLiteral("a.doc")), 0);
    QCOMPARE(japanese.lines,
             header(QStringLiteral("a.doc"))
                 + QStringList{QStringLiteral("  エラー：automation failed")});
    QVERIFY(!japanese.complete);
    QCOMPARE(report.build(path(QStringLiteral("a.doc")), 1).lines.last(),
             QStringLiteral("  Error: automation failed"));
}

void TestPropertyReport::reportStartedInsideAnother()
{
    // A reader that waits lets another report run; each keeps its own values and lines.
    makeFile(QStringLiteral("outer.pdf"));
    makeFile(QStringLiteral("inner.pdf"));
    PropertyReport report(m_times);
    report.setPdfInfoExists(true);
    StubReader pdf(QStringLiteral("pdf"));
    PropertyReport::Result inner;
    pdf.during = [&](ReportPass &pass) {
        if (pass.FileName.endsWith(QLatin1String("outer.pdf"))) {
            pass.values.TitleStr = QStringLiteral("outer title");
            inner = report.build(path(QStringLiteral("inner.pdf")), 0);
        } else {
            pass.values.TitleStr = QStringLiteral("inner title");
        }
    };
    report.setReader(PropertyReport::PdfRoute, &pdf);

    const PropertyReport::Result outer = report.build(path(QStringLiteral("outer.pdf")), 0);
    const QStringList tail = QStringList{QString()} + fileTimes(0) + QStringList{QString()};
    QCOMPARE(inner.lines,
             header(QStringLiteral("inner.pdf"))
                 + descriptionWithTitle(QStringLiteral("inner title")) + tail);
    QCOMPARE(outer.lines,
             header(QStringLiteral("outer.pdf"))
                 + descriptionWithTitle(QStringLiteral("outer title")) + tail);
}

void TestPropertyReport::shortcuts_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QStringList>("expected"); // %D stands for the test folder
    QTest::addColumn<bool>("complete");

    const auto linkBlock = [](int lang, const QString &target, const QString &workDir = {},
                              const QString &arguments = {}, int hotKey = 0, int showCmd = 1) {
        return QStringList{lang == 0 ? QStringLiteral("【リンク先】") : QStringLiteral("【Link destination】"),
                           QStringLiteral("  Filename =") + target,
                           QStringLiteral("  WorkDir =") + workDir,
                           QStringLiteral("  Arguments =") + arguments,
                           QStringLiteral("  HotKey =") + QString::number(hotKey),
                           QStringLiteral("  ShowCmd =") + QString::number(showCmd),
                           QString()}
            + fileTimes(lang)
            + QStringList{QString(), lang == 0 ? QStringLiteral("※リンク先ファイルのプロパティ")
                                               : QStringLiteral("※Link destination file properties")};
    };

    for (const int lang : {0, 1}) {
        QTest::addRow("link to a file beside it, language %d", lang)
            << QStringLiteral("doc link.lnk") << lang
            << header(QStringLiteral("doc link.lnk"))
                + linkBlock(lang, QStringLiteral("%D/plain file.txt"), QStringLiteral("%D"),
                            QStringLiteral("--name \"two words\""), 0x0241, 3)
                + header(QStringLiteral("plain file.txt")) + plainBody(lang)
            << true;
    }

    QTest::newRow("link to a link to a file")
        << QStringLiteral("outer.lnk") << 0
        << header(QStringLiteral("outer.lnk")) + linkBlock(0, QStringLiteral("%D/doc link.lnk"))
            + header(QStringLiteral("doc link.lnk"))
            + linkBlock(0, QStringLiteral("%D/plain file.txt"), QStringLiteral("%D"), QStringLiteral("--name \"two words\""), 0x0241, 3)
            + header(QStringLiteral("plain file.txt")) + plainBody(0)
        << true;

    const QString loop = QStringLiteral("  ショートカットが循環しているため、リンク先をたどりません");
    QTest::newRow("link to itself")
        << QStringLiteral("self.lnk") << 0
        << header(QStringLiteral("self.lnk")) + linkBlock(0, QStringLiteral("%D/self.lnk")) + QStringList{loop}
        << true;
    QTest::newRow("link to itself through a symbolic link, English")
        << QStringLiteral("via.lnk") << 1
        << header(QStringLiteral("via.lnk")) + linkBlock(1, QStringLiteral("%D/alias.lnk"))
            + QStringList{QStringLiteral("  The shortcuts form a loop; the link destination is not followed")}
        << true;
    QTest::newRow("two links pointing at each other")
        << QStringLiteral("ping.lnk") << 0
        << header(QStringLiteral("ping.lnk")) + linkBlock(0, QStringLiteral("%D/pong.lnk"))
            + header(QStringLiteral("pong.lnk")) + linkBlock(0, QStringLiteral("%D/ping.lnk")) + QStringList{loop}
        << true;

    // No valid shortcut: an empty target, whose report cannot get the file times.
    QTest::newRow("random bytes named .lnk")
        << QStringLiteral("junk.lnk") << 0
        << header(QStringLiteral("junk.lnk")) + linkBlock(0, QString(), QString(), QString(), 0, 0) + header(QString()) + noProperties(0)
            + QStringList{QString(), QStringLiteral("【ファイル】"), QStringLiteral("  ファイル名が空です")}
        << false;
    QTest::newRow("link to a folder")
        << QStringLiteral("to folder.lnk") << 1
        << header(QStringLiteral("to folder.lnk")) + linkBlock(1, QStringLiteral("%D/folder")) + header(QStringLiteral("folder"))
            + noProperties(1) + QStringList{QString(), QStringLiteral("【File】"), QStringLiteral("  File not found: %D/folder")}
        << false;
    QTest::newRow("link whose target is gone")
        << QStringLiteral("stale.lnk") << 0
        << header(QStringLiteral("stale.lnk")) + linkBlock(0, QStringLiteral("%D/gone.txt")) + header(QStringLiteral("gone.txt"))
            + noProperties(0) + QStringList{QString(), QStringLiteral("【ファイル】"), QStringLiteral("  ファイルが見つかりません：%D/gone.txt")}
        << false;
    // Texts of the shortcut's maker: lines that look like the report's own,
    // raw controls, a NUL and a bidirectional override all show as escapes.
    QTest::newRow("link whose texts hold line breaks and controls")
        << QStringLiteral("forged.lnk") << 0
        << header(QStringLiteral("forged.lnk"))
            + linkBlock(0, QStringLiteral("%D/x.exe\\u000A") + Stars + QStringLiteral("\\u000Aファイル名：FORGED.exe"),
                        QStringLiteral("C:\\\\u000A【ファイル】"),
                        QStringLiteral("-a\\u000D\\u000A  作成日時：1999/01/01 00:00:00\\u2028\\u202Eexe.txt\\u001B[2J\\u0008\\u007F\\u0000end"))
            + header(QStringLiteral("x.exe\\u000A") + Stars + QStringLiteral("\\u000Aファイル名：FORGED.exe")) + noProperties(0)
            + QStringList{QString(), QStringLiteral("【ファイル】"),
                          QStringLiteral("  ファイルが見つかりません：%D/x.exe\\u000A") + Stars + QStringLiteral("\\u000Aファイル名：FORGED.exe")}
        << false;
    // clang-format on
}

void TestPropertyReport::shortcuts()
{
    QFETCH(QString, name);
    QFETCH(int, lang);
    QFETCH(QStringList, expected);
    QFETCH(bool, complete);

    makeFile(QStringLiteral("plain file.txt"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    LinkSpec doc;
    doc.target = path(QStringLiteral("plain file.txt"));
    doc.workDir = m_dir->path();
    doc.arguments = QStringLiteral("  --name \"two words\" ");
    doc.hotKey = 0x0241;
    doc.showCmd = 3;
    doc.unicodeLinkInfo = true;
    makeFile(QStringLiteral("doc link.lnk"), shellLinkBytes(doc));
    makeLink(QStringLiteral("outer.lnk"), path(QStringLiteral("doc link.lnk")));
    makeLink(QStringLiteral("self.lnk"), path(QStringLiteral("self.lnk")));
    makeLink(QStringLiteral("via.lnk"), path(QStringLiteral("alias.lnk")));
    QVERIFY(QFile::link(path(QStringLiteral("via.lnk")), path(QStringLiteral("alias.lnk"))));
    makeLink(QStringLiteral("ping.lnk"), path(QStringLiteral("pong.lnk")));
    makeLink(QStringLiteral("pong.lnk"), path(QStringLiteral("ping.lnk")));
    makeFile(QStringLiteral("junk.lnk"),
             QByteArray::fromHex("4c000000deadbeef00ff00ff1234567890abcdef"));
    makeLink(QStringLiteral("to folder.lnk"), path(QStringLiteral("folder")));
    makeLink(QStringLiteral("stale.lnk"), path(QStringLiteral("gone.txt")));
    LinkSpec forged;
    forged.target =
        path(QStringLiteral("x.exe\n")) + Stars + QStringLiteral("\nファイル名：FORGED.exe");
    forged.workDir = QStringLiteral("C:\\\n【ファイル】");
    forged.arguments =
        QStringLiteral("-a\r\n  作成日時：1999/01/01 00:00:00\u2028\u202Eexe.txt\x1b[2J\b\x7f")
        + QChar(0) + QStringLiteral("end");
    forged.unicodeLinkInfo = true;
    makeFile(QStringLiteral("forged.lnk"), shellLinkBytes(forged));

    const PropertyReport::Result result = PropertyReport(m_times).build(path(name), lang);
    QCOMPARE(result.lines, expected.replaceInStrings(QStringLiteral("%D"), m_dir->path()));
    QCOMPARE(result.complete, complete);
    if (name == QLatin1String("forged.lnk")) {
        // A copy of the link block gives the shortcut's texts as they are.
        QCOMPARE(trueLine(result, 4), QStringLiteral("  Filename =") + forged.target);
        QCOMPARE(trueLine(result, 5), QStringLiteral("  WorkDir =") + forged.workDir);
        QCOMPARE(trueLine(result, 6), QStringLiteral("  Arguments =") + forged.arguments);
    }
}

void TestPropertyReport::longShortcutChainStops()
{
    // Each link points at the next; the chain is longer than the report follows.
    const int links = PropertyReport::MaxShortcutChain + 4;
    for (int i = 0; i < links; ++i)
        makeLink(QStringLiteral("%1.lnk").arg(i), path(QStringLiteral("%1.lnk").arg(i + 1)));

    const PropertyReport::Result result =
        PropertyReport(m_times).build(path(QStringLiteral("0.lnk")), 1);
    QCOMPARE(result.lines.filter(QStringLiteral("ファイル名：")).size(),
             PropertyReport::MaxShortcutChain);
    QCOMPARE(result.lines.last(),
             QStringLiteral(
                 "  The chain of shortcuts is too long; the link destination is not followed"));
    QVERIFY(result.complete);
}

void TestPropertyReport::longLinesAreCut_data()
{
    // clang-format off
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expectedLine");

    const QString label = QStringLiteral("  タイトル： ");
    const qsizetype room = PropertyReport::MaxLineChars - label.size();
    const QString cut(1, QChar(PropertyReport::CutMark));
    QTest::newRow("a line of the longest length is whole")
        << QString(room, u'a') << label + QString(room, u'a');
    QTest::newRow("one character more is cut and marked")
        << QString(room + 1, u'a') << label + QString(room, u'a') + cut;
    QTest::newRow("millions of characters")
        << QString(5'000'000, u'x') << label + QString(room, u'x') + cut;
    QTest::newRow("a character of two code units is never halved")
        << QString(room - 1, u'a') + QString::fromUtf16(u"\U0001F600") << label + QString(room - 1, u'a') + cut;

    const QChar acute(0x0301); // a combining mark
    const qsizetype units = PropertyReport::MaxCharacterUnits;
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    QTest::newRow("a letter with 62,000 combining marks keeps a few dozen")
        << a + QString(62000, acute) << label + a + QString(units - 1, acute) + cut;
    QTest::newRow("a letter with marks up to the limit is whole")
        << a + QString(units - 1, acute) + b << label + a + QString(units - 1, acute) + b;
    QTest::newRow("one mark more is cut and marked, and the text goes on")
        << a + QString(units, acute) + b << label + a + QString(units - 1, acute) + cut + b;
    QTest::newRow("a run of conjoining jamo is one character too")
        << QString(5000, QChar(0x1100)) << label + QString(units, QChar(0x1100)) + cut;
    // clang-format on
}

void TestPropertyReport::longLinesAreCut()
{
    QFETCH(QString, title);
    QFETCH(QString, expectedLine);
    makeFile(QStringLiteral("long.docx"));
    StubReader texts(QStringLiteral("unused"));
    texts.during = [&title](ReportPass &pass) { pass.values.TitleStr = title; };
    PropertyReport report(m_times);
    report.setReader(PropertyReport::TextDocumentRoute, &texts);

    const PropertyReport::Result result = report.build(path(QStringLiteral("long.docx")), 0);
    QCOMPARE(result.lines.size(), 3 + 16 + 6);
    QCOMPARE(result.lines.at(4), expectedLine);
}

QTEST_GUILESS_MAIN(TestPropertyReport)
#include "tst_propertyreport.moc"
