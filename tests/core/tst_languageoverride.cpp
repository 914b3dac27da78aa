/*
 * Tests a store that keeps one language choice per executable path in an INI file under the
 * "Locales" group, where the value "ENU" or "JPN" overwrites the language number that read
 * receives by reference (1 for English, 0 for Japanese). init gives every test a fresh temporary
 * folder, and store() points at Murenkai/LocaleOverrides.ini inside it. cleanup unsets
 * XDG_CONFIG_HOME, which only the default-path test sets. The cases cover value matching, reading
 * without creating files, writers running at the same time, a folder that cannot be made, and
 * where the default store lives.
 */
#include "settings/LanguageOverride.h"
#include "settings/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

class TestLanguageOverride : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so each one starts with no store file and no Murenkai folder.
    void init();
    void cleanup();

    void readOverridesOnlyForTheTwoValues_data();
    void readOverridesOnlyForTheTwoValues();
    void missingStoreLeavesTheLanguage();
    void writeThenRead();
    void eachExecutableHasItsOwnValue();
    void storeFolderThatCannotBeMade();
    void concurrentWritersKeepEachOthersEntries();
    void defaultStoreIsOutsideTheSettingsFolder();

private:
    // Only builds the path: nothing here creates the folder, so tests that check for it depend on
    // LanguageOverride alone.
    QString store() const { return m_dir->filePath("Murenkai/LocaleOverrides.ini"); }

    // Held by pointer so init can replace it for each test, and the previous temporary folder is
    // removed when it is replaced.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Used only as a key in the store: nothing reads or runs a file at this path.
const QString Exe = QStringLiteral("/opt/vantiro/Vantiro");

void TestLanguageOverride::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestLanguageOverride::cleanup()
{
    // Without this, the variable set by defaultStoreIsOutsideTheSettingsFolder would point later
    // tests at a temporary folder that no longer exists.
    qunsetenv("XDG_CONFIG_HOME");
}

void TestLanguageOverride::readOverridesOnlyForTheTwoValues_data()
{
    // clang-format off
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("fromSettings");
    QTest::addColumn<int>("expected");

    // "ENU" yields 1 and "JPN" yields 0 whatever number the settings gave, including 2 in the
    // third row.
    QTest::newRow("ENU over Japanese") << "ENU" << 0 << 1;
    QTest::newRow("JPN over English") << "JPN" << 1 << 0;
    QTest::newRow("JPN over another number") << "JPN" << 2 << 0;
    // Matching is case-sensitive: "enu" leaves the settings value as it was.
    QTest::newRow("lower case ignored") << "enu" << 0 << 0;
    // An empty or unknown value leaves the number untouched, so 2 stays 2 and 1 stays 1.
    QTest::newRow("empty ignored") << "" << 2 << 2;
    QTest::newRow("other text ignored") << "FRA" << 1 << 1;
    // clang-format on
}

void TestLanguageOverride::readOverridesOnlyForTheTwoValues()
{
    QFETCH(QString, value);
    QFETCH(int, fromSettings);
    QFETCH(int, expected);
    LanguageOverride override(store());
    // write stores any string, even ones read ignores; the filtering happens only when reading.
    QVERIFY(override.write(Exe, value));
    int langNum = fromSettings;
    override.read(Exe, langNum);
    QCOMPARE(langNum, expected);
}

void TestLanguageOverride::missingStoreLeavesTheLanguage()
{
    int langNum = 1;
    // The store file has never been written, so read must leave the value as it is and create
    // nothing.
    LanguageOverride(store()).read(Exe, langNum);
    QCOMPARE(langNum, 1);
    QVERIFY(!QFile::exists(m_dir->filePath("Murenkai"))); // reading creates nothing
}

void TestLanguageOverride::writeThenRead()
{
    LanguageOverride(store()).write(Exe, LanguageOverride::English);
    // Reads the raw file to show that the English constant is stored as the text "ENU".
    QCOMPARE(ProfileFile(store()).ReadString("Locales", Exe, ""), QString("ENU"));
    LanguageOverride(store()).write(Exe, LanguageOverride::Japanese);
    int langNum = 1;
    LanguageOverride(store()).read(Exe, langNum);
    QCOMPARE(langNum, 0);
}

void TestLanguageOverride::eachExecutableHasItsOwnValue()
{
    LanguageOverride override(store());
    override.write(Exe, "ENU");
    // A different path is a separate key, so the two writes do not overwrite each other.
    override.write("/home/u/Vantiro", "JPN");
    int first = 0;
    int second = 1;
    override.read(Exe, first);
    override.read("/home/u/Vantiro", second);
    QCOMPARE(first, 1);
    QCOMPARE(second, 0);
}

// Every instance and install writes the one store: writers at the same time
// must not drop each other's entries from the file they replace.
void TestLanguageOverride::concurrentWritersKeepEachOthersEntries()
{
    // Four threads each write 20 distinct paths, which makes 80 entries, and every write opens its
    // own LanguageOverride on the shared file.
    constexpr int Writers = 4;
    constexpr int EntriesEach = 20;
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w) {
        writers.emplace_back([this, w] {
            for (int i = 0; i < EntriesEach; ++i)
                LanguageOverride(store()).write(QStringLiteral("/opt/%1/%2/Vantiro").arg(w).arg(i),
                                                "ENU");
        });
    }
    for (std::thread &writer : writers)
        writer.join();

    // After all threads are joined, each of the 80 paths must read back as English (1). Any entry
    // dropped while files were being replaced shows up by name.
    for (int w = 0; w < Writers; ++w) {
        for (int i = 0; i < EntriesEach; ++i) {
            int langNum = 0;
            LanguageOverride(store()).read(QStringLiteral("/opt/%1/%2/Vantiro").arg(w).arg(i),
                                           langNum);
            QVERIFY2(langNum == 1, qPrintable(QStringLiteral("entry %1/%2 lost").arg(w).arg(i)));
        }
    }
}

void TestLanguageOverride::storeFolderThatCannotBeMade()
{
    QFile blocker(m_dir->filePath("Murenkai"));
    // A regular file named Murenkai blocks the folder from being created, so write must report
    // false.
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    QVERIFY(!LanguageOverride(store()).write(Exe, "ENU"));
}

void TestLanguageOverride::defaultStoreIsOutsideTheSettingsFolder()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path()));
    // With XDG_CONFIG_HOME set to the temporary folder, the default path must equal store(), which
    // is Murenkai/LocaleOverrides.ini under it.
    QCOMPARE(LanguageOverride::defaultStorePath(), store());
    LanguageOverride().write(Exe, "ENU");
    // The settings folder's existence decides where the settings live: the
    // language switch must not make it appear.
    QVERIFY(!QFile::exists(m_dir->filePath("Murenkai/Vantiro")));
}

// Starts a QCoreApplication with no GUI, because these tests need only files and threads.
QTEST_GUILESS_MAIN(TestLanguageOverride)
#include "tst_languageoverride.moc"
