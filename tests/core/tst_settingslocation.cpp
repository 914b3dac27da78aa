/*
 * Tests the settings-location helpers against a temporary tree whose home, per-user and system
 * configuration folders are given through HOME, XDG_CONFIG_HOME and XDG_CONFIG_DIRS. init creates
 * the folders and sets the variables before each test function, and cleanup restores HOME and
 * unsets both XDG variables after it. folderChoice checks which existing folder resolve() settles
 * on and that it creates nothing. The other functions check the environment readings, the names
 * derived from the executable path and path joining on their own.
 */
#include "settings/SettingsLocation.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace SettingsLocation;

class TestSettingsLocation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void folderChoice_data();
    void folderChoice();
    void environmentReading_data();
    void environmentReading();
    void iniFileNames_data();
    void iniFileNames();
    void joinedPaths_data();
    void joinedPaths();

private:
    // Absolute path of relative inside the temporary tree.
    QString under(const QString &relative) const
    {
        return m_dir->path() + QLatin1Char('/') + relative;
    }
    QStringList allFolders() const;

    // Made afresh by init, so every test function starts from an empty tree.
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_savedHome;
};

void TestSettingsLocation::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Kept so cleanup can put HOME back; the two XDG variables are not saved, and cleanup simply
    // unsets them.
    m_savedHome = qgetenv("HOME");
    for (const char *folder : {"home", "user", "system1", "system2", "program"})
        QVERIFY(QDir(m_dir->path()).mkdir(folder));
    qputenv("HOME", QFile::encodeName(under("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(under("user")));
    // Two system folders, colon-separated; folderChoice shows that only the first is looked at.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(under("system1") + ":" + under("system2")));
}

void TestSettingsLocation::cleanup()
{
    qputenv("HOME", m_savedHome);
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_DIRS");
}

QStringList TestSettingsLocation::allFolders() const
{
    QStringList found;
    // Every folder at any depth, sorted, so the before and after lists in folderChoice compare
    // regardless of iteration order.
    QDirIterator it(m_dir->path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

void TestSettingsLocation::folderChoice_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("iniFile");

    // With no settings folder found, the program folder is used, and it keeps the trailing slash
    // appPath gives, unlike the other folders.
    QTest::newRow("neither: the program folder")
        << QStringList() << "program/" << "program/Vantiro.ini";
    QTest::newRow("per-user only")
        << QStringList{"user/Murenkai/Vantiro"} << "user/Murenkai/Vantiro" << "user/Murenkai/Vantiro/Vantiro.ini";
    QTest::newRow("system only")
        << QStringList{"system1/Murenkai/Vantiro"} << "system1/Murenkai/Vantiro" << "system1/Murenkai/Vantiro/Vantiro.ini";
    QTest::newRow("both: per-user wins")
        << QStringList{"user/Murenkai/Vantiro", "system1/Murenkai/Vantiro"}
        << "user/Murenkai/Vantiro" << "user/Murenkai/Vantiro/Vantiro.ini";
    // The second system folder is never consulted, so this falls back to the program folder.
    QTest::newRow("only the second system folder: not looked at")
        << QStringList{"system2/Murenkai/Vantiro"} << "program/" << "program/Vantiro.ini";
    // The maker folder alone is not enough; the program's own sub-folder under it must exist.
    QTest::newRow("only the maker's folder")
        << QStringList{"user/Murenkai"} << "program/" << "program/Vantiro.ini";
    // clang-format on
}

void TestSettingsLocation::folderChoice()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, folder);
    QFETCH(QString, iniFile);
    for (const QString &path : existing)
        QVERIFY(QDir().mkpath(under(path)));
    const QStringList before = allFolders();

    // resolve takes the executable path and derives the program folder and the settings file name
    // from it.
    const Resolved resolved = resolve(under("program/Vantiro"));

    QCOMPARE(resolved.MyAppDataPath, under(folder));
    QCOMPARE(resolved.IniFilePath, under(iniFile));
    QCOMPARE(allFolders(), before); // nothing created
    QVERIFY(!QFile::exists(resolved.IniFilePath));
}

void TestSettingsLocation::environmentReading_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("configHome"); // "-" leaves the variable unset
    QTest::addColumn<QByteArray>("configDirs");
    QTest::addColumn<QString>("individual");
    QTest::addColumn<QString>("common");

    // With nothing set, the per-user folder lies under HOME/.config and the common one under
    // /etc/xdg.
    QTest::newRow("unset: home and /etc/xdg")
        << QByteArray("-") << QByteArray("-") << "<home>/.config/Murenkai/Vantiro" << "/etc/xdg/Murenkai/Vantiro";
    QTest::newRow("empty: the same")
        << QByteArray("") << QByteArray("") << "<home>/.config/Murenkai/Vantiro" << "/etc/xdg/Murenkai/Vantiro";
    // A relative XDG_CONFIG_HOME is dropped in favour of the HOME default. In the list, "rel" is
    // skipped and the first absolute entry, /srv/xdg, is taken, so /b is never reached.
    QTest::newRow("relative entries ignored")
        << QByteArray("conf") << QByteArray("rel:/srv/xdg:/b") << "<home>/.config/Murenkai/Vantiro" << "/srv/xdg/Murenkai/Vantiro";
    // Trailing slashes are dropped before the sub-folders are appended, so "/d//" yields "/d"
    // followed by the sub-folders.
    QTest::newRow("trailing slashes")
        << QByteArray("/c/") << QByteArray("/d//") << "/c/Murenkai/Vantiro" << "/d/Murenkai/Vantiro";
    // clang-format on
}

void TestSettingsLocation::environmentReading()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QByteArray, configDirs);
    QFETCH(QString, individual);
    QFETCH(QString, common);
    const auto set = [](const char *name, const QByteArray &value) {
        if (value == "-")
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("XDG_CONFIG_HOME", configHome);
    set("XDG_CONFIG_DIRS", configDirs);
    // The HOME set by init is known only at run time.
    individual.replace("<home>", under("home"));

    QCOMPARE(individualFolder(), individual);
    QCOMPARE(commonFolder(), common);
}

void TestSettingsLocation::iniFileNames_data()
{
    // clang-format off
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("programFolder");

    // iniFileName replaces only what follows the last dot of the file name: "my.app.bin" gives
    // "my.app.ini", and a dot in a folder, as in "v.d", is left alone. appPath keeps the trailing
    // slash, down to "/" for a file in the root.
    QTest::newRow("no extension") << "/opt/v/Vantiro" << "Vantiro.ini" << "/opt/v/";
    QTest::newRow("extension replaced") << "/opt/v/Vantiro.exe" << "Vantiro.ini" << "/opt/v/";
    QTest::newRow("last dot only") << "/opt/v/my.app.bin" << "my.app.ini" << "/opt/v/";
    QTest::newRow("dot in the folder") << "/opt/v.d/Vantiro" << "Vantiro.ini" << "/opt/v.d/";
    QTest::newRow("in the root") << "/Vantiro" << "Vantiro.ini" << "/";
    // clang-format on
}

void TestSettingsLocation::iniFileNames()
{
    QFETCH(QString, executable);
    QFETCH(QString, name);
    QFETCH(QString, programFolder);
    QCOMPARE(iniFileName(executable), name);
    QCOMPARE(appPath(executable), programFolder);
}

void TestSettingsLocation::joinedPaths_data()
{
    // clang-format off
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("joined");

    // joinPath adds a slash only when the folder lacks one, so "/opt/v/" and "start.bat" give
    // "/opt/v/start.bat" with no doubled slash.
    QTest::newRow("without slash") << "/c/Murenkai/Vantiro" << "/c/Murenkai/Vantiro/start.bat";
    QTest::newRow("with slash") << "/opt/v/" << "/opt/v/start.bat";
    QTest::newRow("root") << "/" << "/start.bat";
    // clang-format on
}

void TestSettingsLocation::joinedPaths()
{
    QFETCH(QString, folder);
    QFETCH(QString, joined);
    QCOMPARE(joinPath(folder, "start.bat"), joined);
}

QTEST_GUILESS_MAIN(TestSettingsLocation)
#include "tst_settingslocation.moc"
