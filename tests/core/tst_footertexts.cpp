// Typed footer texts: the forbidden characters, the notice before they are
// removed, the custom-text caption, and which texts the footer list takes.
#include "engine/FooterTexts.h"
#include "settings/FooterList.h"

#include <QtTest>

class TestFooterTexts : public QObject
{
    Q_OBJECT

private slots:
    void forbiddenChars_data();
    void forbiddenChars();
    void notice_data();
    void notice();
    void customTextCaption_data();
    void customTextCaption();
    void footerListAccepts_data();
    void footerListAccepts();
    void noneEntry();
};

void TestFooterTexts::forbiddenChars_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("clean text") << "_bak" << false << "_bak";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("question mark") << "_bak?" << true << "_bak";
    QTest::newRow("all nine") << R"(a\b/c?d:e*f"g>h<i|j)" << true << "abcdefghij";
    QTest::newRow("every occurrence") << "//a::b//" << true << "ab";
    QTest::newRow("only forbidden characters") << "<>" << true << "";
    QTest::newRow("full-width look-alikes stay") << "？：／" << false << "？：／";
    QTest::newRow("other punctuation stays") << "(bak)~_-." << false << "(bak)~_-.";
    // clang-format on
}

void TestFooterTexts::forbiddenChars()
{
    QFETCH(QString, text);
    QTEST(FooterTexts::hasForbiddenChar(text), "found");
    QTEST(FooterTexts::withoutForbiddenChars(text), "cleaned");
}

void TestFooterTexts::notice_data()
{
    // clang-format off
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Japanese") << 0 << QStringLiteral("ファイルに使えない文字がありました\r\n\\ / ? : * \" > < |");
    QTest::newRow("English") << 1
                             << QStringLiteral(
                                    "There were characters that cannot be used in the file.\r\n\\ / ? : * \" > < |");
    QTest::newRow("another number is English")
        << 7 << QStringLiteral("There were characters that cannot be used in the file.\r\n\\ / ? : * \" > < |");
    // clang-format on
}

void TestFooterTexts::notice()
{
    QFETCH(int, langNum);
    QTEST(FooterTexts::forbiddenCharsNotice(langNum), "expected");
}

void TestFooterTexts::customTextCaption_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Japanese") << "_kelpa_保護解除" << 0 << "_kelpa_保護解除(11文字)";
    QTest::newRow("English") << "_kelpa_Unprotected" << 1 << "_kelpa_Unprotected(18Char)";
    QTest::newRow("empty") << "" << 0 << "(0文字)";
    QTest::newRow("a surrogate pair counts two") << "a😀" << 1 << "a😀(3Char)";
    // clang-format on
}

void TestFooterTexts::customTextCaption()
{
    QFETCH(QString, text);
    QFETCH(int, langNum);
    QTEST(FooterTexts::customTextCaption(text, langNum), "expected");
}

void TestFooterTexts::footerListAccepts_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    const QStringList padded{"  abc  "};
    QTest::newRow("new text") << QStringList{"yymmdd"} << "_bak" << true;
    QTest::newRow("empty") << QStringList() << "" << false;
    QTest::newRow("blanks only") << QStringList() << "   " << false;
    QTest::newRow("control characters only") << QStringList() << "\t\r\n" << false;
    QTest::newRow("one ideographic space") << QStringList() << "\u3000" << false;
    QTest::newRow("two ideographic spaces") << QStringList() << "\u3000\u3000" << true;
    QTest::newRow("ideographic space with blanks") << QStringList() << " \u3000 " << false;
    QTest::newRow("ideographic space with text") << QStringList() << "\u3000a" << true;
    QTest::newRow("duplicate") << QStringList{"yymmdd"} << "yymmdd" << false;
    QTest::newRow("duplicate once trimmed") << QStringList{"yymmdd"} << "  yymmdd " << false;
    QTest::newRow("other case is new") << QStringList{"yymmdd"} << "YYMMDD" << true;
    QTest::newRow("stored padded entry is not trimmed") << padded << "abc" << true;
    QTest::newRow("padded again after the plain one") << QStringList{"  abc  ", "abc"} << "  abc  " << false;
    QTest::newRow("unchecked characters pass") << QStringList() << "a?b/c and more than twelve" << true;
    // clang-format on
}

void TestFooterTexts::footerListAccepts()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, typed);
    QTEST(FooterList::accepts(entries, typed), "accepted");
}

void TestFooterTexts::noneEntry()
{
    QCOMPARE(FooterList::noneEntry(0), QStringLiteral("（なし）"));
    QCOMPARE(FooterList::noneEntry(1), QStringLiteral("（None）"));
    QVERIFY(FooterList::isNoneEntry(QStringLiteral("（なし）")));
    QVERIFY(FooterList::isNoneEntry(QStringLiteral("（None）")));
    QVERIFY(!FooterList::isNoneEntry(QStringLiteral("(None)")));
    QVERIFY(!FooterList::isNoneEntry(QStringLiteral("（なし） ")));
}

QTEST_APPLESS_MAIN(TestFooterTexts)
#include "tst_footertexts.moc"
