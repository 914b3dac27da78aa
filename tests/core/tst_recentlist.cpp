// The recent lists of the text-footer page: a confirmed text goes to the
// top, its first later copy goes, the list keeps to 20 entries.
#include "settings/RecentList.h"

#include <QtTest>

namespace {

// Gives "t1" to "tcount". So numbered(20) is t1 to t20, and numbered(19) is the same list without
// t20.
QStringList numbered(int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items << QStringLiteral("t%1").arg(i);
    return items;
}

} // namespace

class TestRecentList : public QObject
{
    Q_OBJECT

private slots:
    void push_data();
    void push();
    void removeAt_data();
    void removeAt();
};

void TestRecentList::push_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("new text on an empty list") << QStringList() << "_bak" << QStringList{"_bak"};
    QTest::newRow("new text goes on top")
        << QStringList{"_bak", "(bak)"} << "_org" << QStringList{"_org", "_bak", "(bak)"};
    QTest::newRow("a text already there moves to the top")
        << QStringList{"_bak", "(bak)", "_org"} << "_org" << QStringList{"_org", "_bak", "(bak)"};
    QTest::newRow("the top text again keeps the list")
        << QStringList{"_bak", "(bak)"} << "_bak" << QStringList{"_bak", "(bak)"};
    // Pushing x puts it on top and removes only its old copy. The two "a" entries stay duplicated,
    // because push removes no other repeats.
    QTest::newRow("only the first later copy goes")
        << QStringList{"a", "x", "a"} << "x" << QStringList{"x", "a", "a"};
    QTest::newRow("capitals are another text")
        << QStringList{"_bak", "(bak)"} << "_BAK" << QStringList{"_BAK", "_bak", "(bak)"};
    QTest::newRow("blanks count")
        << QStringList{"_bak"} << "_bak " << QStringList{"_bak ", "_bak"};
    // A new text on 20 entries makes 21 of them, and the 21st, t20, is dropped.
    QTest::newRow("a new text on 20 entries drops the last")
        << numbered(20) << "new" << (QStringList{"new"} + numbered(19));
    QTest::newRow("a known text on 20 entries drops nothing")
        << numbered(20) << "t20" << (QStringList{"t20"} + numbered(19));
    // Only the entry that the push moves into 21st place goes. The 26 entries after the push
    // become 25, and the loaded entries past that place stay.
    QStringList loaded = numbered(25);
    loaded.removeAt(19); // the 21st after the push
    QTest::newRow("a list loaded with 25 keeps 25")
        << numbered(25) << "new" << (QStringList{"new"} + loaded);
    // clang-format on
}

void TestRecentList::push()
{
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    // push changes the list in place, so the fetched items are compared after the call.
    RecentList::push(items, text);
    QTEST(items, "expected");
}

void TestRecentList::removeAt_data()
{
    // clang-format off
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first") << 0 << QStringList{"b", "c"};
    QTest::newRow("last") << 2 << QStringList{"a", "b"};
    // Positions outside 0 to size - 1 leave the list as it was instead of failing.
    QTest::newRow("past the end removes nothing") << 3 << QStringList{"a", "b", "c"};
    QTest::newRow("negative removes nothing") << -1 << QStringList{"a", "b", "c"};
    // clang-format on
}

void TestRecentList::removeAt()
{
    QFETCH(int, position);
    QStringList items{"a", "b", "c"};
    RecentList::removeAt(items, position);
    QTEST(items, "expected");
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestRecentList)
#include "tst_recentlist.moc"
