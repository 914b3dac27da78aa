/*
 * Checks ::isInTrash against a scratch tree that initTestCase builds once. The tree holds a trash
 * under the data home, a link to that data home, a home folder with its default trash, a
 * look-alike folder elsewhere, and a volume with both per-user and shared trash folders. Each row
 * sets HOME and XDG_DATA_HOME before the call, so the rows run against the scratch folders and not
 * the real user's. The placeholders in a row's paths are expanded just before the call.
 */
#include "ScratchFolder.h"
#include "platform/FileSystem.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <unistd.h>

class TestTrash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void isInTrash_data();
    void isInTrash();

private:
    // Every $S in the rows expands to this folder's path, so all expected results are relative to
    // it.
    ScratchFolder m_dir{QStringLiteral("tst_trash")};
};

// $S is the scratch folder, $UID this user's id and $OTHER another's. The
// data home is $S/data, with a link $S/link to it; the home folder $S/home.
void TestTrash::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The user id as text names the volume folders .Trash-<uid> and .Trash/<uid>, which the $UID
    // rows expand to match.
    const QString uid = QString::number(::getuid());
    QDir root(m_dir.path());
    // mkpath also creates missing parents, so a single entry such as data/Trash/files/dir gives
    // the row inside a trashed folder a real parent. The a.txt and b.txt files the rows name are
    // never created.
    for (const QString &folder :
         {QStringLiteral("data/Trash/files/dir"), QStringLiteral("home/.local/share/Trash/files"),
          QStringLiteral("other/Trash/files"), QStringLiteral("vol/.Trash-") + uid + "/files",
          QStringLiteral("vol/.Trash/") + uid + "/files"})
        QVERIFY(root.mkpath(folder));
    // The link points $S/link at $S/data, so the row that reaches the trash through the link lands
    // in the same folder as the direct rows.
    QVERIFY(
        QFile::link(root.filePath(QStringLiteral("data")), root.filePath(QStringLiteral("link"))));
}

void TestTrash::isInTrash_data()
{
    // clang-format off
    QTest::addColumn<QString>("dataHome"); // XDG_DATA_HOME; unset when empty
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inTrash");

    QTest::newRow("directly in the user's trash") << "$S/data" << "$S/data/Trash/files/a.txt" << true;
    QTest::newRow("inside a trashed folder") << "$S/data" << "$S/data/Trash/files/dir/b.txt" << true;
    // The files folder is what holds trashed entries, so it does not count as being in the trash
    // itself.
    QTest::newRow("the files folder itself") << "$S/data" << "$S/data/Trash/files" << false;
    // The .. climbs back out to Trash/a.txt, so a plain prefix match on the text would give the
    // wrong answer here.
    QTest::newRow("out of it again") << "$S/data" << "$S/data/Trash/files/../a.txt" << false;
    QTest::newRow("dot and doubled slash") << "$S/data" << "$S/data/./Trash//files/a.txt" << true;
    QTest::newRow("reached through a link") << "$S/data" << "$S/link/Trash/files/a.txt" << true;
    QTest::newRow("a folder named like it elsewhere") << "$S/data" << "$S/other/Trash/files/a.txt" << false;
    QTest::newRow("no data home set: the home folder's") << "" << "$S/home/.local/share/Trash/files/a.txt" << true;
    // The text data has no $S, so it stays relative after expansion. The row expects the same
    // result as the unset case, which is the trash under $S/home.
    QTest::newRow("relative data home is ignored") << "data" << "$S/home/.local/share/Trash/files/a.txt" << true;
    QTest::newRow("a volume's trash") << "$S/data" << "$S/vol/.Trash-$UID/files/dir/a.txt" << true;
    // $OTHER is this user's id plus one, so it names a folder belonging to a different id.
    QTest::newRow("another user's on a volume") << "$S/data" << "$S/vol/.Trash-$OTHER/files/a.txt" << false;
    QTest::newRow("a volume's shared trash") << "$S/data" << "$S/vol/.Trash/$UID/files/a.txt" << true;
    QTest::newRow("another user's in the shared one") << "$S/data" << "$S/vol/.Trash/$OTHER/files/a.txt" << false;
    QTest::newRow("a user's folder of the shared one elsewhere") << "$S/data" << "$S/vol/$UID/files/a.txt" << false;
    // clang-format on
}

void TestTrash::isInTrash()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, path);
    QFETCH(bool, inTrash);
    // The text is taken by value, so replace edits a copy and the fetched row stays untouched.
    const auto expand = [this](QString text) {
        return text.replace(QStringLiteral("$S"), m_dir.path())
            .replace(QStringLiteral("$UID"), QString::number(::getuid()))
            .replace(QStringLiteral("$OTHER"), QString::number(::getuid() + 1));
    };
    // HOME is set for every row, so any fallback away from the data home ends in $S/home.
    qputenv("HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
    // An empty column means the variable is unset, not set to an empty value.
    if (dataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", QFile::encodeName(expand(dataHome)));

    // A fresh default FileSystem is built for each row.
    QCOMPARE(::isInTrash(FileSystem(), expand(path)), inTrash);
}

// Runs the test with a QCoreApplication-level event loop, since no widgets are needed.
QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
