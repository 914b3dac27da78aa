/*
 * Tests the engine's name-splitting and name-checking helpers through data-driven Qt test rows,
 * where each *_data slot builds a table and its paired slot fetches one row, calls one free
 * function and compares the result with QTEST. splitName runs against an AskedRegistry, so the
 * rows also pin down which candidate extensions reach the registry and in what case. isFolderPath
 * runs against a FaultyFileSystem over a real temporary folder, which counts and logs every
 * DirectoryExists query. The remaining slots pass strings or numbers to pure checks and compare a
 * boolean or a string.
 */
#include "engine/NameSplit.h"

#include "FaultyFileSystem.h"
#include "platform/ExtensionRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fixed registry that remembers what it was asked.
class AskedRegistry : public FixedExtensionRegistry
{
public:
    using FixedExtensionRegistry::FixedExtensionRegistry;
    // Records the query before answering, so a splitName row can assert the exact list of
    // candidates that were asked about, or that none was asked.
    bool isRegistered(const QString &extWithDot) const override
    {
        asked << extWithDot;
        return FixedExtensionRegistry::isRegistered(extWithDot);
    }
    // It is mutable because isRegistered is const. It grows by one entry per query and is never
    // cleared, so it holds every question asked over the registry's life.
    mutable QStringList asked;
};

} // namespace

class TestNameSplit : public QObject
{
    Q_OBJECT

private slots:
    void splitName_data();
    void splitName();

    void registries_data();
    void registries();

    void isFolderPath_data();
    void isFolderPath();

    void checkCharClass_data();
    void checkCharClass();

    void sameButForCase_data();
    void sameButForCase();

    void reMoveCheck_data();
    void reMoveCheck();

    void isDatePattern_data();
    void isDatePattern();

    void sequenceSuffixTests_data();
    void sequenceSuffixTests();
    void sequenceSuffix_data();
    void sequenceSuffix();
};

// Each row gives the path, the extensions the registry knows, the four expected parts and the
// exact queries made. In these rows only the text after the last dot of the name is a candidate.
// It is passed with its dot and in its original case, so ".TXT" is asked while ".txt" is
// registered. A candidate is dropped without asking when it is empty, holds a hyphen or is
// Japanese; those rows list no queries.
void TestNameSplit::splitName_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<QString>("pathPart");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStringList>("asked");

    const QStringList none;
    QTest::newRow("registered upper-case extension")
        << "/Data/Report.TXT" << QStringList{".txt"} << "/Data/" << "Report.TXT" << ".TXT" << "Report"
        << QStringList{".TXT"};
    // For Archive.tar.gz only ".gz" is asked, even though ".tar" is registered. With ".gz" known
    // the base keeps ".tar" (Archive.tar); without it the ext is empty and the base is the whole
    // name.
    QTest::newRow("last dot only, registered")
        << "/Data/Archive.tar.gz" << QStringList{".gz", ".tar"} << "/Data/" << "Archive.tar.gz" << ".gz"
        << "Archive.tar" << QStringList{".gz"};
    QTest::newRow("last dot only, not registered")
        << "/Data/Archive.tar.gz" << QStringList{".tar"} << "/Data/" << "Archive.tar.gz" << ""
        << "Archive.tar.gz" << QStringList{".gz"};
    QTest::newRow("no dot") << "/Data/notes" << QStringList{""} << "/Data/" << "notes" << "" << "notes" << none;
    QTest::newRow("ending in a dot")
        << "/Data/name." << QStringList{"."} << "/Data/" << "name." << "" << "name." << none;
    QTest::newRow("hyphen in candidate")
        << "/Data/setup.x-64" << QStringList{".x-64"} << "/Data/" << "setup.x-64" << "" << "setup.x-64" << none;
    QTest::newRow("Japanese candidate")
        << "/Data/memo.テキスト" << QStringList{".テキスト"} << "/Data/" << "memo.テキスト" << ""
        << "memo.テキスト" << none;
    // A name that is only a dot and an extension still splits into ext ".txt" and an empty base,
    // so a leading dot gets no special treatment.
    QTest::newRow("only a dot and an extension")
        << "/Data/.txt" << QStringList{".txt"} << "/Data/" << ".txt" << ".txt" << "" << QStringList{".txt"};
    QTest::newRow("root") << "/" << QStringList{".txt"} << "/" << "" << "" << "" << none;
    QTest::newRow("trailing slash") << "/Data/" << QStringList{} << "/Data/" << "" << "" << "" << none;
    // Digits alone form a valid candidate, so ".2024" is asked and, being registered, is split
    // off.
    QTest::newRow("numeric folder extension")
        << "/Data/Backup.2024" << QStringList{".2024"} << "/Data/" << "Backup.2024" << ".2024" << "Backup"
        << QStringList{".2024"};
    // Backslash and colon stay inside the name because pathPart ends at the last '/' only. The
    // name is therefore C:\old\a.txt, and the split still happens at its last dot.
    QTest::newRow("backslash and colon are name characters")
        << "/Data/C:\\old\\a.txt" << QStringList{".txt"} << "/Data/" << "C:\\old\\a.txt" << ".txt"
        << "C:\\old\\a" << QStringList{".txt"};
    QTest::newRow("no folder part") << "a.b.txt" << QStringList{".txt"} << "" << "a.b.txt" << ".txt" << "a.b"
                                    << QStringList{".txt"};
    // The registry holds the text that follows the folder's dot, so a split there would be
    // accepted if it were asked. The empty asked list shows that the search never looks past the
    // last '/'.
    QTest::newRow("dot in the folder only")
        << "/my.folder/readme" << QStringList{".folder/readme"} << "/my.folder/" << "readme" << "" << "readme"
        << none;
    // clang-format on
}

// Besides the expected parts, every row checks base + ext == name, so a split can never lose or
// duplicate characters.
void TestNameSplit::splitName()
{
    QFETCH(QString, path);
    QFETCH(QStringList, registered);
    AskedRegistry registry(registered);

    // The :: prefix reaches the free function, which the slot of the same name would otherwise
    // hide inside the class.
    const NameParts parts = ::splitName(path, registry);

    QTEST(parts.pathPart, "pathPart");
    QTEST(parts.name, "name");
    QTEST(parts.ext, "ext");
    QTEST(parts.base, "base");
    QTEST(registry.asked, "asked");
    QCOMPARE(parts.base + parts.ext, parts.name);
}

// ChkExtRootReg is run over both registries. The fixed one matches in any case (.JPG against
// .jpg). The MIME-database one knows .txt and .png in any case but not a made-up extension. Both
// answer true for an empty extension.
void TestNameSplit::registries_data()
{
    // clang-format off
    QTest::addColumn<bool>("mime");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("registered");
    QTest::newRow("fixed: listed") << false << ".jpg" << true;
    QTest::newRow("fixed: other case") << false << ".JPG" << true;
    QTest::newRow("fixed: not listed") << false << ".png" << false;
    QTest::newRow("fixed: empty") << false << "" << true;
    QTest::newRow("mime: known") << true << ".txt" << true;
    QTest::newRow("mime: known, other case") << true << ".PnG" << true;
    QTest::newRow("mime: unknown") << true << ".qqzxv" << false;
    QTest::newRow("mime: empty") << true << "" << true;
    // clang-format on
}

void TestNameSplit::registries()
{
    QFETCH(bool, mime);
    QFETCH(QString, ext);
    const FixedExtensionRegistry fixed({".jpg"});
    const MimeExtensionRegistry database;
    // The static_cast gives both branches of the conditional the common base type. Without it the
    // two different concrete types would not form one reference.
    const ExtensionRegistry &registry =
        mime ? static_cast<const ExtensionRegistry &>(database) : fixed;
    QTEST(ChkExtRootReg(registry, ext), "registered");
    // The second answer comes from what the first one kept.
    QTEST(ChkExtRootReg(registry, ext), "registered");
}

// asked is how many DirectoryExists queries the FaultyFileSystem sees. A folder, or a link to one,
// answers yes on the first query. A forced first failure leads to a second query that finds the
// folder. A file or a missing path also takes two queries and ends false.
void TestNameSplit::isFolderPath_data()
{
    // clang-format off
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("failFirstAttempt");
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<int>("asked");
    QTest::newRow("folder") << "folder" << false << true << 1;
    QTest::newRow("folder, first answer no") << "folder" << true << true << 2;
    QTest::newRow("link to a folder") << "folder-link" << false << true << 1;
    QTest::newRow("file") << "file" << false << false << 2;
    QTest::newRow("missing") << "missing" << false << false << 2;
    // clang-format on
}

// Builds a real folder, a symbolic link to it and an empty file, so every target except "missing"
// exists as the kind its row names.
void TestNameSplit::isFolderPath()
{
    QFETCH(QString, target);
    QFETCH(bool, failFirstAttempt);
    QTemporaryDir dir;
    QVERIFY(QDir().mkdir(dir.filePath("folder")));
    QVERIFY(QFile::link(dir.filePath("folder"), dir.filePath("folder-link")));
    QFile file(dir.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QString path = dir.filePath(target);
    FaultyFileSystem fs;
    // failOn is set for DirectoryExists on this exact path. The row then expects a second query to
    // follow and still report the folder.
    if (failFirstAttempt)
        fs.failOn(FaultyFileSystem::DirectoryExists, path, true);

    QTEST(::isFolderPath(fs, path), "isFolder");
    QTEST(fs.count(FaultyFileSystem::DirectoryExists), "asked");
    // The log gives the order of the queries: the plain path first, then the same path behind
    // FileSystem::LongPathPrefix.
    QCOMPARE(fs.log.first().path, path);
    if (fs.log.size() > 1)
        QCOMPARE(fs.log.at(1).path, FileSystem::LongPathPrefix + path);
}

// Class 0 accepts ASCII digits only, so full-width digits fail. Class 1 takes a set of ASCII
// punctuation, space and digits, but no letters and not DEL. Class 2 takes printable ASCII and
// rejects tab, text beyond the BMP and Japanese. Class 3 takes ASCII letters and digits only.
// Empty text, and the unknown classes 7 and -1, give false.
void TestNameSplit::checkCharClass_data()
{
    // clang-format off
    QTest::addColumn<int>("charClass");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inClass");

    const QString fullWidthDigits = QString(QChar(0xFF11)) + QChar(0xFF12);
    // A surrogate pair follows an ASCII letter, so the text must fail even though its first
    // character passes.
    const QString outsideBmp = QStringLiteral("a\U0001F600");
    // A high surrogate with no low one after it closes the text, and class 3 must still refuse it.
    const QString loneHigh = QStringLiteral("abc") + QChar(0xD83D);

    QTest::newRow("0: digits") << 0 << "0123" << true;
    QTest::newRow("0: letter") << 0 << "12a" << false;
    QTest::newRow("0: full-width digits") << 0 << fullWidthDigits << false;
    QTest::newRow("1: at, underscore, hyphen") << 1 << "@_-" << true;
    QTest::newRow("1: space, braces, tilde, digits") << 1 << " {}~[`09" << true;
    QTest::newRow("1: letter") << 1 << "A" << false;
    QTest::newRow("1: DEL") << 1 << QString(QChar(0x7F)) << false;
    QTest::newRow("2: letter, space, tilde") << 2 << "a ~" << true;
    QTest::newRow("2: tab") << 2 << "a\tb" << false;
    QTest::newRow("2: outside the BMP") << 2 << outsideBmp << false;
    QTest::newRow("2: Japanese") << 2 << "abcあ" << false;
    QTest::newRow("3: letters and digits") << 3 << "Ab9" << true;
    QTest::newRow("3: underscore") << 3 << "a_b" << false;
    QTest::newRow("3: accented letter") << 3 << "é" << false;
    QTest::newRow("3: high surrogate") << 3 << loneHigh << false;
    // addRow formats the class number into the row name, giving one empty-text row per class,
    // including the out-of-range 7 and -1.
    for (int c : {0, 1, 2, 3, 7, -1})
        QTest::addRow("%d: empty text", c) << c << "" << false;
    QTest::newRow("7: no such class") << 7 << "abc" << false;
    // clang-format on
}

void TestNameSplit::checkCharClass()
{
    QFETCH(int, charClass);
    QFETCH(QString, text);
    QTEST(CheckCharClass(charClass, text), "inClass");
}

// The check is true only when the strings differ in nothing but letter case under Unicode rules.
// Accented, Cyrillic, full-width and Deseret letters (surrogate pairs) all pair up, and capital
// sharp s matches ß. ß never matches SS or ss, so one-to-many case mappings are not applied. Kana,
// accents and different lengths stay different, and two empty strings count as the same.
void TestNameSplit::sameButForCase_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    // Every letter in both directions, so neither end of the alphabet is missed.
    for (char16_t upper = u'A'; upper <= u'Z'; ++upper) {
        const QString big = QStringLiteral("Report_") + QChar(upper) + QStringLiteral(".txt");
        const QString small = big.toLower();
        // char(upper + 32) is the ASCII lower-case letter; for example 'A' (65) pairs with 'a'
        // (97). Both orders are added, so the comparison is also checked to be symmetric.
        QTest::addRow("%c and %c", char(upper), char(upper + 32)) << big << small << true;
        QTest::addRow("%c and %c", char(upper + 32), char(upper)) << small << big << true;
    }
    // clang-format off
    // The characters 32 apart from a letter that are no letters.
    QTest::newRow("@ and `") << "@" << "`" << false;
    QTest::newRow("[ and {") << "[" << "{" << false;
    QTest::newRow("^ and ~") << "^" << "~" << false;
    QTest::newRow("É and é") << QStringLiteral("Photo_ÉTÉ.jpg") << QStringLiteral("Photo_été.jpg") << true;
    QTest::newRow("Ж and ж") << QStringLiteral("Ж") << QStringLiteral("ж") << true;
    QTest::newRow("full-width Ａ and ａ") << QStringLiteral("Ａ") << QStringLiteral("ａ") << true;
    QTest::newRow("capital sharp s and ß") << QStringLiteral("\u1E9E") << QStringLiteral("ß") << true;
    QTest::newRow("ß and SS") << QStringLiteral("ß") << QStringLiteral("SS") << false;
    QTest::newRow("ß and ss") << QStringLiteral("ß") << QStringLiteral("ss") << false;
    QTest::newRow("Deseret, beyond one code unit") << QStringLiteral("\U00010400") << QStringLiteral("\U00010428") << true;
    QTest::newRow("hiragana and katakana") << QStringLiteral("あ") << QStringLiteral("ア") << false;
    QTest::newRow("e and é") << QStringLiteral("e") << QStringLiteral("é") << false;
    QTest::newRow("prefix") << "a" << "ab" << false;
    QTest::newRow("both empty") << "" << "" << true;
    // clang-format on
}

void TestNameSplit::sameButForCase()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QTEST(::sameButForCase(a, b), "same");
}

// Removal words count in English of any case and in Japanese, including the form in full-width
// brackets. "model" and "yyyymmdd_del" also count, so the check accepts text that merely contains
// such a word. Empty text, a bare date pattern, the bracketed Japanese mark and the partial word
// "Remo" do not count.
void TestNameSplit::reMoveCheck_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("removal");
    QTest::newRow("full-width brackets, nashi") << "（なし）" << true;
    QTest::newRow("(None)") << "(None)" << true;
    QTest::newRow("none") << "none" << true;
    QTest::newRow("Del") << "Del" << true;
    QTest::newRow("sakujo suru") << "削除する" << true;
    QTest::newRow("jokyo") << "除去" << true;
    QTest::newRow("hazusu") << "外す" << true;
    QTest::newRow("Remove") << "Remove" << true;
    QTest::newRow("DELETE") << "DELETE" << true;
    QTest::newRow("model") << "model" << true;
    QTest::newRow("date pattern holding a word") << "yyyymmdd_del" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("yyyymmdd") << "yyyymmdd" << false;
    QTest::newRow("hi in brackets") << "「秘」" << false;
    QTest::newRow("Remo") << "Remo" << false;
    // clang-format on
}

void TestNameSplit::reMoveCheck()
{
    QFETCH(QString, text);
    QTEST(ReMoveCheck(text), "removal");
}

// Upper- or lower-case date and time letters, with an optional leading underscore, are date
// patterns, and so are "Summer" and "Address". "bak", "(org)", "Date", "Y-M-D", "h12", a lone "y"
// and empty text are not.
void TestNameSplit::isDatePattern_data()
{
    // clang-format off
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("date");
    QTest::newRow("yyyymmdd") << "yyyymmdd" << true;
    QTest::newRow("YYMMDD") << "YYMMDD" << true;
    QTest::newRow("hhnn") << "hhnn" << true;
    QTest::newRow("_ss") << "_ss" << true;
    QTest::newRow("Summer") << "Summer" << true;
    QTest::newRow("Address") << "Address" << true;
    QTest::newRow("bak") << "bak" << false;
    QTest::newRow("(org)") << "(org)" << false;
    QTest::newRow("Y-M-D") << "Y-M-D" << false;
    QTest::newRow("Date") << "Date" << false;
    QTest::newRow("h12") << "h12" << false;
    QTest::newRow("lone y") << "y" << false;
    QTest::newRow("empty") << "" << false;
    // clang-format on
}

void TestNameSplit::isDatePattern()
{
    QFETCH(QString, entry);
    QTEST(::isDatePattern(entry), "date");
}

// full is the answer of hasSequenceSuffix and shortTest that of hasSequenceSuffixShort. The short
// test passes whenever '~' is third from the end, as in report~ab and "x~1 ". The full test also
// rejects letters (ab) and a trailing space, yet accepts -1, a space before a digit and $a. Text
// shorter than three characters, or a tilde in another place, fails both tests.
void TestNameSplit::sequenceSuffixTests_data()
{
    // clang-format off
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("shortTest");
    QTest::newRow("report~03") << "report~03" << true << true;
    QTest::newRow("report~ab") << "report~ab" << false << true;
    QTest::newRow("~12") << "~12" << true << true;
    QTest::newRow("~1") << "~1" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("x~-1") << "x~-1" << true << true;
    QTest::newRow("x~ 5") << "x~ 5" << true << true;
    QTest::newRow("x~$a") << "x~$a" << true << true;
    QTest::newRow("x~1 ") << "x~1 " << false << true;
    QTest::newRow("tilde not third from last") << "report~3" << false << false;
    // clang-format on
}

void TestNameSplit::sequenceSuffixTests()
{
    QFETCH(QString, base);
    QTEST(hasSequenceSuffix(base), "full");
    QTEST(hasSequenceSuffixShort(base), "shortTest");
}

// sequenceSuffix writes '~' and two digits with a leading zero, so 1 gives "~01", while 10 and 99
// keep their two digits.
void TestNameSplit::sequenceSuffix_data()
{
    // clang-format off
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("1") << 1 << "~01";
    QTest::newRow("10") << 10 << "~10";
    QTest::newRow("99") << 99 << "~99";
    // clang-format on
}

void TestNameSplit::sequenceSuffix()
{
    QFETCH(int, n);
    QTEST(::sequenceSuffix(n), "suffix");
}

QTEST_GUILESS_MAIN(TestNameSplit)
#include "tst_namesplit.moc"
