#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsFileRead.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SettingKey)

// A reading or writing pass over the settings file through the key table.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readThroughTheTable_data();
    void readThroughTheTable();
    void passCommitsOnce();
    void passWithoutCommitWritesNothing();
    void refusedValueKeepsTheOldFile();
    void failedCommitNamesTheFile();
    void nothingWrittenWhileStopped();
    void unreadableFileIsNotReplaced_data();
    void unreadableFileIsNotReplaced();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void neverWrittenLargerThanRead_data();
    void neverWrittenLargerThanRead();

private:
    QString iniPath() const { return m_dir->filePath(QStringLiteral("Vantiro.ini")); }
    void store(const QByteArray &bytes) const;
    QByteArray stored() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSettingsFile::cleanup()
{
    SettingsFile::setWritingStopped(false);
}

void TestSettingsFile::store(const QByteArray &bytes) const
{
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray TestSettingsFile::stored() const
{
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TestSettingsFile::readThroughTheTable_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<SettingKey>("key");
    QTest::addColumn<QString>("value"); // integers and booleans in decimal

    QTest::newRow("missing integer: the table's default") << QByteArray() << SettingKey::Window_Width << "340";
    QTest::newRow("missing boolean: default on") << QByteArray() << SettingKey::FormStyle << "1";
    QTest::newRow("word as a boolean: its default") << QByteArray("[Window]\nFormStyle=true\n")
                                                     << SettingKey::FormStyle << "1";
    QTest::newRow("missing text") << QByteArray() << SettingKey::Font_Name << "Meiryo UI";
    QTest::newRow("present but empty text") << QByteArray("[Condition]\nFont_Name=\n") << SettingKey::Font_Name << "";
    QTest::newRow("transparency above the range") << QByteArray("[Condition]\nTrns_Num=250\n") << SettingKey::Trns_Num
                                                  << "100";
    QTest::newRow("transparency below the range") << QByteArray("[Condition]\nTrns_Num=-3\n") << SettingKey::Trns_Num
                                                  << "0";
    QTest::newRow("panel height kept at 50") << QByteArray("[WindowFD]\nHeight=10\n") << SettingKey::WindowFD_Height
                                             << "50";
    QTest::newRow("side R") << QByteArray("[FooterLR]\nFooter3=R\n") << SettingKey::Footer3 << "R";
    QTest::newRow("side r is no choice") << QByteArray("[FooterLR]\nFooter3=r\n") << SettingKey::Footer3 << "L";
    QTest::newRow("empty side") << QByteArray("[FooterLR]\nFooter3=\n") << SettingKey::Footer3 << "L";
    QTest::newRow("same key in the drop panel's section")
        << QByteArray("[Window]\nLeft=7\n[WindowFD]\nLeft=9\n") << SettingKey::WindowFD_Left << "9";
    // clang-format on
}

void TestSettingsFile::readThroughTheTable()
{
    QFETCH(QByteArray, file);
    QFETCH(SettingKey, key);
    if (!file.isEmpty())
        store(file);
    const SettingsFile ini(iniPath());
    switch (SettingsKeys::row(key).type) {
    case SettingsKeys::Type::Integer:
        QTEST(QString::number(ini.integer(key)), "value");
        break;
    case SettingsKeys::Type::Boolean:
        QTEST(QString::number(ini.boolean(key)), "value");
        break;
    case SettingsKeys::Type::Text:
        QTEST(ini.text(key), "value");
        break;
    }
}

// The pass's values reach the disk together, in one replacement of the
// file: a second name for the old file keeps every old value. Unknown
// lines and the order stay.
void TestSettingsFile::passCommitsOnce()
{
    store("; mine\n[Window]\nLeft=1\nOwn=x\n[Other]\nk=v\n");
    const QString oldName = m_dir->filePath(QStringLiteral("old.ini"));
    QCOMPARE(
        ::link(QFile::encodeName(iniPath()).constData(), QFile::encodeName(oldName).constData()),
        0);

    SettingsFile ini(iniPath());
    ini.setInteger(SettingKey::Window_Left, 2);
    ini.setBoolean(SettingKey::FormStyle, false);
    ini.setText(SettingKey::Footer1, QStringLiteral("R"));
    QCOMPARE(stored(), QByteArray("; mine\n[Window]\nLeft=1\nOwn=x\n[Other]\nk=v\n"));
    ini.commit();

    QCOMPARE(
        stored(),
        QByteArray(
            "; mine\n[Window]\nLeft=2\nOwn=x\nFormStyle=0\n[Other]\nk=v\n[FooterLR]\nFooter1=R\n"));
    QFile old(oldName);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("; mine\n[Window]\nLeft=1\nOwn=x\n[Other]\nk=v\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2); // no temporary left behind
}

void TestSettingsFile::passWithoutCommitWritesNothing()
{
    {
        SettingsFile ini(iniPath());
        ini.setInteger(SettingKey::Window_Left, 2);
    }
    QVERIFY(!QFile::exists(iniPath()));
}

// A value refused halfway through the pass: none of the pass's values reach
// the file, not even those set before it.
void TestSettingsFile::refusedValueKeepsTheOldFile()
{
    const QByteArray before = "[Condition]\nFTCmbBx2=old\nTrns_Num=5\n";
    store(before);
    try {
        SettingsFile ini(iniPath());
        ini.setInteger(SettingKey::Trns_Num, 9);
        ini.setText(SettingKey::FTCmbBx2, QStringLiteral("a\nb"));
        ini.commit();
        QFAIL("the pass was reported as written");
    } catch (const ProfileWriteError &error) {
        QCOMPARE(error.path(), iniPath());
    }
    QCOMPARE(stored(), before);
}

void TestSettingsFile::failedCommitNamesTheFile()
{
    const QString path = m_dir->filePath(QStringLiteral("missing/Vantiro.ini"));
    SettingsFile ini(path);
    ini.setInteger(SettingKey::Trns_Num, 9);
    QVERIFY_THROWS_EXCEPTION(ProfileWriteError, ini.commit());
    QVERIFY(!QFile::exists(path));
}

void TestSettingsFile::nothingWrittenWhileStopped()
{
    store("[Condition]\nTrns_Num=77\n");
    SettingsFile::setWritingStopped(true);
    SettingsFile ini(iniPath());
    ini.setInteger(SettingKey::Trns_Num, 25);
    ini.commit();
    QCOMPARE(stored(), QByteArray("[Condition]\nTrns_Num=77\n"));
}

void TestSettingsFile::unreadableFileIsNotReplaced_data()
{
    // clang-format off
    QTest::addColumn<bool>("socket"); // else a folder
    QTest::newRow("a folder at the file's name") << false;
    QTest::newRow("a socket at the file's name") << true;
    // clang-format on
}

// Whatever stands at the settings file's name and cannot be read as a file
// stays: a save over it would lose every key it may hold. Leaving it is no
// failed write (the user was told at start), so nothing is thrown. Tests run
// as root, so no file can be made unreadable by its mode.
void TestSettingsFile::unreadableFileIsNotReplaced()
{
    QFETCH(bool, socket);
    int fd = -1;
    if (socket) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(iniPath());
        QVERIFY(size_t(name.size()) < sizeof address.sun_path);
        qstrcpy(address.sun_path, name.constData());
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    } else {
        QVERIFY(QDir().mkdir(iniPath()));
    }

    SettingsFile ini(iniPath());
    ini.setInteger(SettingKey::Trns_Num, 9);
    ini.commit();

    struct stat st;
    QCOMPARE(::lstat(QFile::encodeName(iniPath()).constData(), &st), 0);
    QVERIFY(socket ? S_ISSOCK(st.st_mode) : S_ISDIR(st.st_mode));
    if (fd >= 0)
        ::close(fd);
}

void TestSettingsFile::readOnlyFolder_data()
{
    // clang-format off
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<int>("valueLength");   // of the text written
    QTest::addColumn<int>("fileSizeLimit"); // bytes the writer may store in a file; 0: no limit
    QTest::addColumn<bool>("killedAtTheLimit"); // SIGXFSZ left at its default, which ends the writer
    QTest::addColumn<bool>("written");

    QTest::newRow("writable file: written in place") << true << 3 << 0 << false << true;
    QTest::newRow("writable file, shorter contents") << true << 0 << 0 << false << true;
    QTest::newRow("no room for the new contents: the old file stays") << true << 4000 << 1024 << false << false;
    // Room is taken before the first byte changes, so a writer that dies on
    // the way leaves nothing to put back.
    QTest::newRow("the writer dies at the limit: the old file stays") << true << 4000 << 1024 << true << false;
    QTest::newRow("read-only file: the old file stays") << false << 3 << 0 << false << false;
    // clang-format on
}

// A shared folder that refuses new files but holds a writable settings file.
// Root may write anywhere, so the pass runs in a child process as nobody.
void TestSettingsFile::readOnlyFolder()
{
    QFETCH(bool, fileWritable);
    QFETCH(int, valueLength);
    QFETCH(int, fileSizeLimit);
    QFETCH(bool, killedAtTheLimit);
    QFETCH(bool, written);
    const QByteArray before = "; kept\n[Condition]\nFTCmbBx2=old value\nTrns_Num=5\n";
    store(before);
    QVERIFY(QFile::setPermissions(iniPath(),
                                  fileWritable ? QFileDevice::Permissions(0x6666)
                                               : QFileDevice::Permissions(0x4444)));
    const QFileDevice::Permissions readOnlyFolder = QFileDevice::Permissions(0x5555);
    QVERIFY(QFile::setPermissions(m_dir->path(), readOnlyFolder));
    const QString value(valueLength, QLatin1Char('v'));

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        if (fileSizeLimit > 0) {
            std::signal(SIGXFSZ, killedAtTheLimit ? SIG_DFL : SIG_IGN);
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        try {
            SettingsFile ini(iniPath());
            ini.setText(SettingKey::FTCmbBx2, value);
            ini.commit();
            ::_exit(0);
        } catch (const ProfileWriteError &) {
            ::_exit(1);
        }
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::Permissions(0x7700)));
    if (killedAtTheLimit) {
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGXFSZ);
    } else {
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), written ? 0 : 1);
    }

    QByteArray expected = before;
    if (written)
        expected.replace("old value", value.toUtf8());
    QCOMPARE(stored(), expected);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"Vantiro.ini"});
}

void TestSettingsFile::neverWrittenLargerThanRead_data()
{
    // clang-format off
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("value"); // Trns_Num written over the stored 50
    QTest::addColumn<bool>("written");

    QTest::newRow("at the limit, same length") << int(MaxSettingsFileBytes) << 60 << true;
    QTest::newRow("at the limit, one byte longer") << int(MaxSettingsFileBytes) << 100 << false;
    QTest::newRow("one byte below, grows to the limit") << int(MaxSettingsFileBytes) - 1 << 100 << true;
    // clang-format on
}

// A file the reader takes is never made one it refuses: a write that would
// grow it past the limit is refused, the file whole. That is said once: from
// then on the file is left as it is, as a file not read, without a word.
void TestSettingsFile::neverWrittenLargerThanRead()
{
    QFETCH(int, fileSize);
    QFETCH(int, value);
    QFETCH(bool, written);
    const QByteArray entry = "[Condition]\nTrns_Num=50\n";
    const QByteArray before = entry + ';' + QByteArray(fileSize - entry.size() - 2, 'x') + '\n';
    QCOMPARE(before.size(), fileSize);
    store(before);

    SettingsFile ini(iniPath());
    QCOMPARE(ini.integer(SettingKey::Trns_Num), 50);
    ini.setInteger(SettingKey::Trns_Num, value);
    if (written)
        ini.commit();
    else
        QVERIFY_THROWS_EXCEPTION(SettingsTooLargeError, ini.commit());

    QCOMPARE(SettingsFile(iniPath()).integer(SettingKey::Trns_Num), written ? value : 50);
    if (written)
        return;
    SettingsFile later(iniPath());
    later.setInteger(SettingKey::Trns_Num, 60);
    later.commit();
    QCOMPARE(stored(), before);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
