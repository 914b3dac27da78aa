/*
 * Tests the ListFiles functions that choose a list file's name by kind and language number, save
 * entries as a leading mark followed by lines ended with CR LF, and load strict UTF-8 into a
 * LoadResult that carries a status. Other cases cover the fallback lists and SaveGuard, which
 * records the result of each load per kind and then decides whether that kind may be saved over
 * its file. init gives every test a fresh temporary folder, and store and stored write and read
 * the raw bytes of the default footer file there. The size cap MaxSettingsFileBytes and failed
 * saves are checked too.
 */
#include "settings/ListFiles.h"
#include "settings/SettingsFileRead.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ListFiles;

// Registering the enums lets them serve as QTest columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(ListFiles::Kind)
Q_DECLARE_METATYPE(ListFiles::LoadStatus)

class TestListFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void fileNames_data();
    void fileNames();
    void writtenByteForByte_data();
    void writtenByteForByte();
    void read_data();
    void read();
    void loadStatus_data();
    void loadStatus();
    void fallbacks_data();
    void fallbacks();
    void unreadableFileKeptUntilTheUserChangesTheList();
    void fileNotReadIsNeverReplaced();
    void neverSavedLargerThanRead();
    void failedSaveReported();

private:
    // The default name is the Japanese footer file name, the same one fileNames_data expects for
    // Kind::Footer with language 0.
    QString path(const QString &name = QStringLiteral("$uQorv_Name.Txt")) const
    {
        return m_dir->filePath(name);
    }
    void store(const QByteArray &bytes) const;
    QByteArray stored() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestListFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestListFiles::store(const QByteArray &bytes) const
{
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file closes when this returns, so its bytes are on disk before load reads them.
    file.write(bytes);
}

QByteArray TestListFiles::stored() const
{
    QFile file(path());
    // A missing file returns a marker instead of an empty array, so a failed comparison can be
    // told apart from an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void TestListFiles::fileNames_data()
{
    // clang-format off
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("name");

    // Language 0 gives the plain name. Any other number, such as 2 in the last row, adds the _ENU
    // suffix.
    QTest::newRow("footer, Japanese") << Kind::Footer << 0 << "$uQorv_Name.Txt";
    QTest::newRow("footer, English") << Kind::Footer << 1 << "$uQorv_Name_ENU.Txt";
    QTest::newRow("custom text, Japanese") << Kind::CustomText << 0 << "$uFtr_Name.Txt";
    QTest::newRow("custom text, English") << Kind::CustomText << 1 << "$uFtr_Name_ENU.Txt";
    QTest::newRow("adding, Japanese") << Kind::Adding << 0 << "$uFtrBk_Name.Txt";
    QTest::newRow("adding, other language number") << Kind::Adding << 2 << "$uFtrBk_Name_ENU.Txt";
    // clang-format on
}

void TestListFiles::fileNames()
{
    QFETCH(Kind, kind);
    QFETCH(int, langNum);
    QFETCH(QString, name);
    QCOMPARE(fileName(kind, langNum), name);
    QCOMPARE(filePath("/conf/Murenkai/Vantiro", kind, langNum), "/conf/Murenkai/Vantiro/" + name);
    // The folder is joined with a single slash whether or not it already ends in one.
    QCOMPARE(filePath("/opt/vantiro/", kind, langNum), "/opt/vantiro/" + name);
}

void TestListFiles::writtenByteForByte_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("bytes");

    // Even an empty list writes the three-byte mark, so the saved file is never zero bytes long.
    QTest::newRow("empty list: the mark alone") << QStringList() << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("CR LF after every entry")
        << QStringList{"yyyymmdd", "_hhnn"} << QByteArray("\xEF\xBB\xBFyyyymmdd\r\n_hhnn\r\n");
    // Entries are written exactly as given: an empty entry becomes a bare CR LF, and the spaces
    // are kept.
    QTest::newRow("empty entry and spaces kept")
        << QStringList{"", " a "} << QByteArray("\xEF\xBB\xBF\r\n a \r\n");
    QTest::newRow("UTF-8")
        << QStringList{QString::fromUtf8("（なし）")} << QByteArray("\xEF\xBB\xBF" "\xEF\xBC\x88なし\xEF\xBC\x89\r\n");
    // clang-format on
}

void TestListFiles::writtenByteForByte()
{
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, bytes);
    QVERIFY(save(path(), entries));
    QCOMPARE(stored(), bytes);
    // Reading back must give the same list, so save and load agree on the mark and the line ends.
    const LoadResult back = load(path());
    QCOMPARE(back.status, LoadStatus::Loaded);
    QCOMPARE(back.entries, entries);
}

void TestListFiles::read_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");

    // Neither an empty file nor the mark alone produces an empty entry.
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF") << QStringList();
    QTest::newRow("no mark, LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("mark, CR only") << QByteArray("\xEF\xBB\xBF" "a\rb\r") << QStringList{"a", "b"};
    // A last line with no line end is still an entry, but a trailing line end does not add an
    // empty one.
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("empty lines inside are entries") << QByteArray("a\r\n\r\n\nb") << QStringList{"a", "", "", "b"};
    // Only CR followed by LF counts as one line end. LF followed by CR counts as two, so an empty
    // entry appears between "a" and "b".
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("no trimming") << QByteArray(" a \t\r\n") << QStringList{" a \t"};
    // Only the first mark is stripped; a second one decodes to U+FEFF and stays at the start of
    // the first entry.
    QTest::newRow("second mark is text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a") << QStringList{QString(QChar(0xFEFF)) + "a"};
    // clang-format on
}

void TestListFiles::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    store(bytes);
    const LoadResult result = load(path());
    QCOMPARE(result.status, LoadStatus::Loaded);
    QCOMPARE(result.entries, entries);
}

void TestListFiles::loadStatus_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LoadStatus>("status");

    QTest::newRow("valid") << QByteArray("\xEF\xBB\xBF" "a\r\n") << LoadStatus::Loaded;
    // One bad byte anywhere makes the whole file Unreadable, even when the lines before and after
    // it are valid.
    QTest::newRow("one invalid byte") << QByteArray("\xEF\xBB\xBF" "a\r\nb\xFF\r\nc\r\n") << LoadStatus::Unreadable;
    QTest::newRow("Shift-JIS text") << QByteArray("\x93\xFA\x95\x74\r\n") << LoadStatus::Unreadable;
    // A sequence cut off at the end of the file, an overlong form and an encoded surrogate are all
    // rejected.
    QTest::newRow("sequence cut at the end") << QByteArray("a\xE3\x81") << LoadStatus::Unreadable;
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << LoadStatus::Unreadable;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << LoadStatus::Unreadable;
    // clang-format on
}

void TestListFiles::loadStatus()
{
    QFETCH(QByteArray, bytes);
    QFETCH(LoadStatus, status);
    store(bytes);
    const LoadResult result = load(path());
    QCOMPARE(result.status, status);
    if (status != LoadStatus::Loaded)
        QVERIFY(result.entries.isEmpty()); // not filled from the file at all
}

void TestListFiles::fallbacks_data()
{
    // clang-format off
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QStringList>("entries");

    // The footer list has no fallback. The custom-text fallback is one entry, Japanese for
    // language 0 and English for 1 and 3.
    QTest::newRow("footer list stays empty") << Kind::Footer << 0 << QStringList();
    QTest::newRow("custom text, Japanese") << Kind::CustomText << 0 << QStringList{QString::fromUtf8("_kelpa_保護解除")};
    QTest::newRow("custom text, English") << Kind::CustomText << 1 << QStringList{"_kelpa_Unprotected"};
    QTest::newRow("custom text, other number") << Kind::CustomText << 3 << QStringList{"_kelpa_Unprotected"};
    QTest::newRow("adding list")
        << Kind::Adding << 0 << QStringList{"_bak", "(bak)", "_org", "(org)", "_old", "(old)"};
    // clang-format on
}

void TestListFiles::fallbacks()
{
    QFETCH(Kind, kind);
    QFETCH(int, langNum);
    QFETCH(QStringList, entries);
    QCOMPARE(fallback(kind, langNum), entries);
}

void TestListFiles::unreadableFileKeptUntilTheUserChangesTheList()
{
    // The file starts with a valid mark and entry, but the second line is not valid UTF-8, so it
    // loads as Unreadable.
    const QByteArray usersList = "\xEF\xBB\xBF"
                                 "_bak\r\n\x82\xA0\r\n";
    store(usersList);
    const QString missing = path("$uFtrBk_Name.Txt");

    SaveGuard guard;
    // The adding file is never created here. The custom-text kind is never noted, and it still may
    // be saved.
    guard.noteLoad(Kind::Footer, load(path()));
    guard.noteLoad(Kind::Adding, load(missing));
    QVERIFY(!guard.maySave(Kind::Footer));
    QVERIFY(guard.maySave(Kind::Adding)); // a missing file may receive the fallback
    QVERIFY(guard.maySave(Kind::CustomText));

    // Once the user edits an Unreadable list, the file may be replaced, and no NotSaved reason is
    // returned.
    QCOMPARE(guard.noteUserChange(Kind::Footer, {"_bak"}), std::nullopt);
    QVERIFY(guard.maySave(Kind::Footer));

    // A later load of a good file lifts the protection, a bad one sets it again.
    guard.noteLoad(Kind::Footer, load(path()));
    QVERIFY(!guard.maySave(Kind::Footer));
    QVERIFY(save(path(), {"x"}));
    guard.noteLoad(Kind::Footer, load(path()));
    QVERIFY(guard.maySave(Kind::Footer));
}

// A good list only too long to read is the user's all the same: his changes
// in the session never replace it, and he is told so once.
void TestListFiles::fileNotReadIsNeverReplaced()
{
    // The cap minus one, plus CR LF, is one byte over MaxSettingsFileBytes, so load gives NotRead
    // with TooLarge rather than Unreadable.
    store(QByteArray(MaxSettingsFileBytes - 1, 'a') + "\r\n");

    const LoadResult result = load(path());
    QCOMPARE(result.status, LoadStatus::NotRead);
    QCOMPARE(result.file, RegularFileRead::TooLarge);
    SaveGuard guard;
    guard.noteLoad(Kind::Footer, result);
    QVERIFY(!guard.maySave(Kind::Footer));

    // The first edit reports FileNotRead and the second reports nothing, so the user is told once.
    // Unlike the Unreadable case, saving stays blocked.
    QCOMPARE(guard.noteUserChange(Kind::Footer, {"x"}), NotSaved::FileNotRead);
    QCOMPARE(guard.noteUserChange(Kind::Footer, {"x"}), std::nullopt);
    QVERIFY(!guard.maySave(Kind::Footer));
}

void TestListFiles::neverSavedLargerThanRead()
{
    const QByteArray before = "\xEF\xBB\xBF"
                              "old\r\n";
    store(before);
    // The mark and CR LF make the file five bytes longer than the entry.
    const QString entry(MaxSettingsFileBytes - 5, QLatin1Char('a'));

    QVERIFY(save(path(), {entry}));
    QCOMPARE(load(path()).entries, QStringList{entry});
    QVERIFY(!save(path(), {entry + QLatin1Char('a')}));
    QCOMPARE(load(path()).entries, QStringList{entry});
}

void TestListFiles::failedSaveReported()
{
    // save does not create a missing parent folder, and a failed save leaves none behind.
    QVERIFY(!save(m_dir->filePath("missing/$uQorv_Name.Txt"), {"new"}));
    QVERIFY(!QFile::exists(m_dir->filePath("missing")));
    // A folder in place of the file makes the save fail.
    QVERIFY(QDir(m_dir->path()).mkdir("$uFtr_Name.Txt"));
    QVERIFY(!save(path("$uFtr_Name.Txt"), {"new"}));
}

QTEST_GUILESS_MAIN(TestListFiles)
#include "tst_listfiles.moc"
