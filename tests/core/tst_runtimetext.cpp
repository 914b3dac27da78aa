/*
 * Data-driven QtTest checks of RunTime's text helpers: integer parsing, trimming, upper-casing,
 * case-insensitive comparison and search, and 1-based copy and position. Each X_data slot declares
 * columns and adds rows, and QtTest then runs slot X once per row, where QFETCH reads each column
 * by name. A fetched name or type that does not match its addColumn fails the run, so the two
 * slots of a pair must change together.
 */
#include "platform/RunTime.h"

#include <QTest>

#include <climits>

// Only the private slots are run as tests, and a slot whose name ends in _data is used as the row
// source for the slot of the same name without that suffix.
class TestRunTimeText : public QObject
{
    Q_OBJECT

private slots:
    void strToInt_data();
    void strToInt();
    void strToIntErrorNamesTheText();
    void trim_data();
    void trim();
    void upperCase_data();
    void upperCase();
    void sameText_data();
    void sameText();
    void containsText_data();
    void containsText();
    void copy_data();
    void copy();
    void pos_data();
    void pos();
};

void TestRunTimeText::strToInt_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("value");

    QTest::newRow("leading zero") << "03" << true << 3;
    QTest::newRow("leading blank") << " 1" << true << 1;
    QTest::newRow("several leading blanks") << "   42" << true << 42;
    QTest::newRow("plus sign") << "+1" << true << 1;
    QTest::newRow("minus sign") << "-1" << true << -1;
    QTest::newRow("dollar hex") << "$1" << true << 1;
    QTest::newRow("x hex") << "x1" << true << 1;
    QTest::newRow("X hex") << "X1" << true << 1;
    // Hex digits are weighted by sixteen: 0x1F is 1*16 + 15 = 31, and 0X1f below shows that the
    // marker and the digits may be either case.
    QTest::newRow("0x hex") << "0x1F" << true << 31;
    QTest::newRow("0X hex lower digits") << "0X1f" << true << 31;
    QTest::newRow("signed hex") << "-$10" << true << -16;
    // Eight hex digits are read as a 32-bit pattern and not as a magnitude, so 0xFFFFFFFF gives -1
    // and 0x80000000 gives INT_MIN without being out of range.
    QTest::newRow("eight hex digits are a bit pattern") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex top bit") << "0x80000000" << true << INT_MIN;
    // The sign applies after the pattern is read: $FFFFFFFF is -1, and negating it gives 1.
    QTest::newRow("sign negates the hex pattern") << "-$FFFFFFFF" << true << 1;
    // Leading zeros are not counted as significant digits, unlike the nine digits of $100000000
    // further down, which overflow 32 bits.
    QTest::newRow("leading hex zeros") << "$000000001" << true << 1;
    QTest::newRow("largest") << "2147483647" << true << INT_MAX;
    QTest::newRow("smallest") << "-2147483648" << true << INT_MIN;
    QTest::newRow("lone zero") << "0" << true << 0;

    // On failing rows the value column is never compared, and 0 only fills the column.
    QTest::newRow("letters") << "ab" << false << 0;
    QTest::newRow("trailing blank") << "1 " << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blank only") << " " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("hex mark only") << "$" << false << 0;
    QTest::newRow("0x without digits") << "0x" << false << 0;
    QTest::newRow("hex digit without mark") << "1f" << false << 0;
    QTest::newRow("bad hex digit") << "$1g" << false << 0;
    QTest::newRow("blank after sign") << "- 1" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    QTest::newRow("full-width digit") << QStringLiteral("\uFF11") << false << 0;
    // 2147483648 is INT_MAX + 1, and -2147483649 below is INT_MIN - 1: the first values outside
    // the int range.
    QTest::newRow("above range") << "2147483648" << false << 0;
    QTest::newRow("below range") << "-2147483649" << false << 0;
    QTest::newRow("nine significant hex digits") << "$100000000" << false << 0;
    // clang-format on
}

void TestRunTimeText::strToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(int, value);

    // Both entry points are checked on every row. tryStrToInt reports failure through an empty
    // optional, while strToInt must return the same value or throw ConvertError.
    const std::optional<int> result = RunTime::tryStrToInt(text);
    QCOMPARE(result.has_value(), converts);
    if (converts) {
        QCOMPARE(*result, value);
        QCOMPARE(RunTime::strToInt(text), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(RunTime::ConvertError, RunTime::strToInt(text));
    }
}

void TestRunTimeText::strToIntErrorNamesTheText()
{
    // The default error box shows this text when a count item is not a number.
    try {
        RunTime::strToInt(QStringLiteral("ab"));
        QFAIL("no error raised");
    } catch (const RunTime::ConvertError &error) {
        // fromStdString decodes as UTF-8, so what() must carry the message encoded in UTF-8 for
        // this comparison to match.
        QCOMPARE(QString::fromStdString(error.what()), QStringLiteral("'ab' は整数ではありません"));
    }
}

void TestRunTimeText::trim_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");

    QTest::newRow("blanks both ends, inner kept") << "  a b  " << "a b";
    // The literal is split before 'a' because \x01a would otherwise be read as the single escape
    // \x1a.
    QTest::newRow("control characters") << QStringLiteral("\t\r\n\x01" "a\x1f") << "a";
    // Trimming removes only characters up to the ASCII blank, so U+3000 and U+00A0 stay, as the
    // next row also shows.
    QTest::newRow("ideographic space stays") << QStringLiteral("\u3000a\u3000") << QStringLiteral("\u3000a\u3000");
    QTest::newRow("no-break space stays") << QStringLiteral("\u00a0a") << QStringLiteral("\u00a0a");
    QTest::newRow("blanks only") << "   " << "";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestRunTimeText::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(RunTime::trim(text), trimmed);
}

void TestRunTimeText::upperCase_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");

    QTest::newRow("ascii") << "abc_1" << "ABC_1";
    // The characters just outside a–z and A–Z in ASCII (@, `, [, {) test both ends of the letter
    // ranges.
    QTest::newRow("every ascii letter, the characters beside them unchanged") << "@`abcdefghijklmnopqrstuvwxyz{ABCDEFGHIJKLMNOPQRSTUVWXYZ[" << "@`ABCDEFGHIJKLMNOPQRSTUVWXYZ{ABCDEFGHIJKLMNOPQRSTUVWXYZ[";
    QTest::newRow("accented") << QStringLiteral("é") << QStringLiteral("É");
    QTest::newRow("full-width letters") << QStringLiteral("ａｂ") << QStringLiteral("ＡＢ");
    // Characters whose full upper case is two characters are left as they are, so the result
    // always has the input's length.
    QTest::newRow("sharp s keeps its length") << QStringLiteral("ß") << QStringLiteral("ß");
    QTest::newRow("n with apostrophe keeps its length") << QStringLiteral("\u0149") << QStringLiteral("\u0149");
    QTest::newRow("kana unchanged") << QStringLiteral("なし") << QStringLiteral("なし");
    // The surrogate pair passes through whole, and the 'a' after it is still upper-cased, so the
    // pair does not shift or swallow the next character.
    QTest::newRow("surrogate pair unchanged") << QStringLiteral("\U0001D44Ea") << QStringLiteral("\U0001D44EA");
    QTest::newRow("deseret small letter unchanged") << QStringLiteral("\U00010428") << QStringLiteral("\U00010428");
    // clang-format on
}

void TestRunTimeText::upperCase()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QCOMPARE(RunTime::upperCase(text), upper);
}

void TestRunTimeText::sameText_data()
{
    // clang-format off
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("ascii case") << "Report.TXT" << "report.txt" << true;
    QTest::newRow("whole alphabet") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << "abcdefghijklmnopqrstuvwxyz" << true;
    // @ and `, and [ and {, differ by 0x20 as case pairs do, but are not letters, so they do not
    // compare equal.
    QTest::newRow("@ and [ are no letters") << "@[" << "`{" << false;
    // sameText folds ASCII case only, unlike upperCase and containsText, which also handle é and
    // full-width letters.
    QTest::newRow("non-ascii case differs") << QStringLiteral("é") << QStringLiteral("É") << false;
    QTest::newRow("full-width case differs") << QStringLiteral("ａ") << QStringLiteral("Ａ") << false;
    QTest::newRow("prefix") << "a" << "ab" << false;
    QTest::newRow("both empty") << "" << "" << true;
    // clang-format on
}

void TestRunTimeText::sameText()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(RunTime::sameText(a, b), same);
}

void TestRunTimeText::containsText_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("contains");

    QTest::newRow("case ignored") << "Delete" << "DEL" << true;
    QTest::newRow("inside a word") << "model" << "Del" << true;
    QTest::newRow("japanese") << QStringLiteral("（なし）") << QStringLiteral("なし") << true;
    QTest::newRow("full-width case ignored") << QStringLiteral("ａｂｃ") << QStringLiteral("ＢＣ") << true;
    QTest::newRow("absent") << "Date" << "yy" << false;
    QTest::newRow("empty text") << "" << "a" << false;
    // An empty word is never found, even though every text trivially contains it.
    QTest::newRow("empty word") << "abc" << "" << false;
    // clang-format on
}

void TestRunTimeText::containsText()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(bool, contains);
    QCOMPARE(RunTime::containsText(text, word), contains);
}

void TestRunTimeText::copy_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("part");

    // Indexes are 1-based: index 3 with count 2 on "abcdef" starts at 'c' and gives "cd".
    QTest::newRow("from the start") << "abcdef" << 1 << 3 << "abc";
    QTest::newRow("middle") << "abcdef" << 3 << 2 << "cd";
    // Indexes of zero or below are clamped to 1, and the count is then taken from the first
    // character.
    QTest::newRow("index zero counts as one") << "abcdef" << 0 << 3 << "abc";
    QTest::newRow("negative index counts as one") << "abcdef" << -5 << 2 << "ab";
    QTest::newRow("count past the end") << "abcdef" << 5 << 10 << "ef";
    // INT_MAX as the count makes index + count overflow int if it is added naively, and the result
    // must still run to the end: "bcdef".
    QTest::newRow("huge count") << "abcdef" << 2 << INT_MAX << "bcdef";
    // An index one past the last character gives an empty result rather than an error.
    QTest::newRow("index past the end") << "abcdef" << 7 << 1 << "";
    QTest::newRow("zero count") << "abcdef" << 3 << 0 << "";
    QTest::newRow("negative count") << "abcdef" << 3 << -1 << "";
    QTest::newRow("empty text") << "" << 1 << 1 << "";
    // clang-format on
}

void TestRunTimeText::copy()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, part);
    QCOMPARE(RunTime::copy(text, index, count), part);
}

void TestRunTimeText::pos_data()
{
    // clang-format off
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");

    // pos is 1-based and returns 0 when there is no match, so a match on the last character of
    // "abc" gives 3.
    QTest::newRow("last character") << "c" << "abc" << 3;
    // With two matches, the first one is reported.
    QTest::newRow("first of two") << "bc" << "abcbc" << 2;
    QTest::newRow("absent") << "x" << "abc" << 0;
    // An empty sub returns 0, the same result as not found.
    QTest::newRow("empty sub") << "" << "abc" << 0;
    QTest::newRow("case matters") << "B" << "abc" << 0;
    // clang-format on
}

void TestRunTimeText::pos()
{
    QFETCH(QString, sub);
    QFETCH(QString, text);
    QFETCH(int, position);
    QCOMPARE(RunTime::pos(sub, text), position);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestRunTimeText)
#include "tst_runtimetext.moc"
