#include "settings/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <unistd.h>

class TestProfileFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void missingGivesDefault_data();
    void missingGivesDefault();
    void namesIgnoreCaseFirstMatchWins_data();
    void namesIgnoreCaseFirstMatchWins();
    void readString_data();
    void readString();

    void textRoundTrip_data();
    void textRoundTrip();
    void numbersAndBooleansAsWritten();
    void writeKeepsTheRestOfTheFile_data();
    void writeKeepsTheRestOfTheFile();
    void unsafeWriteRefused_data();
    void unsafeWriteRefused();
    void failedWriteNamesTheFile_data();
    void failedWriteNamesTheFile();
    void writeReplacesTheFileAsAWhole();

private:
    QString iniPath() const { return m_dir->filePath(QStringLiteral("Vantiro.ini")); }
    void store(const QByteArray &bytes) const;
    QByteArray stored() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProfileFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestProfileFile::store(const QByteArray &bytes) const
{
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray TestProfileFile::stored() const
{
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestProfileFile::readInteger_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");

    // Default 77 throughout, so a wrongly taken default shows.
    QTest::newRow("decimal") << QByteArray("12") << 12;
    QTest::newRow("negative") << QByteArray("-7") << -7;
    QTest::newRow("plus sign") << QByteArray("+5") << 5;
    QTest::newRow("spaces around") << QByteArray("  42  ") << 42;
    QTest::newRow("tab around") << QByteArray("\t3\t") << 3;
    QTest::newRow("dollar hex") << QByteArray("$1") << 1;
    QTest::newRow("0x hex") << QByteArray("0x1") << 1;
    QTest::newRow("0X hex") << QByteArray("0X1f") << 31;
    QTest::newRow("bare x hex") << QByteArray("x10") << 16;
    QTest::newRow("eight F digits") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("hex top bit") << QByteArray("0x80000000") << INT_MIN;
    QTest::newRow("nine hex digits") << QByteArray("$100000000") << 77;
    QTest::newRow("largest") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("smallest") << QByteArray("-2147483648") << INT_MIN;
    QTest::newRow("above range") << QByteArray("2147483648") << 77;
    QTest::newRow("empty") << QByteArray("") << 77;
    QTest::newRow("word") << QByteArray("true") << 77;
    QTest::newRow("trailing text") << QByteArray("12abc") << 77;
    QTest::newRow("fraction") << QByteArray("1.5") << 77;
    QTest::newRow("quoted number") << QByteArray("\"8\"") << 8;
    // clang-format on
}

void TestProfileFile::readInteger()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    store("[Condition]\nTheme=" + value + "\n");
    QCOMPARE(ProfileFile(iniPath()).ReadInteger("Condition", "Theme", 77), expected);
}

void TestProfileFile::readBool_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");

    QTest::newRow("word true, default on") << QByteArray("true") << true << true;
    QTest::newRow("word true, default off") << QByteArray("true") << false << false;
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("2") << QByteArray("2") << false << true;
    QTest::newRow("-1") << QByteArray("-1") << false << true;
    QTest::newRow("0x1") << QByteArray("0x1") << false << true;
    QTest::newRow("empty") << QByteArray("") << true << true;
    // clang-format on
}

void TestProfileFile::readBool()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    store("[Condition]\nICON_Flg=" + value + "\n");
    QCOMPARE(ProfileFile(iniPath()).ReadBool("Condition", "ICON_Flg", defaultValue), expected);
}

void TestProfileFile::missingGivesDefault_data()
{
    // clang-format off
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("no file") << false << QByteArray();
    QTest::newRow("empty file") << true << QByteArray();
    QTest::newRow("other section") << true << QByteArray("[Window]\nLeft=5\n");
    QTest::newRow("other key") << true << QByteArray("[Condition]\nLeftX=5\nX=1\n");
    QTest::newRow("key before any section") << true << QByteArray("Left=5\n[Condition]\n");
    QTest::newRow("key in the next section") << true << QByteArray("[Condition]\n[Other]\nLeft=5\n");
    QTest::newRow("commented out") << true << QByteArray("[Condition]\n;Left=5\n");
    // clang-format on
}

void TestProfileFile::missingGivesDefault()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, content);
    if (fileExists)
        store(content);
    const ProfileFile ini(iniPath());
    QCOMPARE(ini.ReadInteger("Condition", "Left", 150), 150);
    QCOMPARE(ini.ReadBool("Condition", "Left", true), true);
    QCOMPARE(ini.ReadString("Condition", "Left", "Meiryo UI"), QString("Meiryo UI"));
    QCOMPARE(QFile::exists(iniPath()), fileExists); // reading creates nothing
}

void TestProfileFile::namesIgnoreCaseFirstMatchWins_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");

    const QByteArray twoSections = "[window]\nLEFT=1\nleft=2\n[WINDOW]\nLeft=3\n";
    QTest::newRow("case of names") << twoSections << "Window" << "Left" << 1;
    QTest::newRow("lower-case request") << twoSections << "window" << "left" << 1;
    QTest::newRow("spaces around names") << QByteArray("[ Window ]\n  Left  = 4\n") << "Window" << "Left" << 4;
    QTest::newRow("CR line ends") << QByteArray("[Window]\rTop=1\rLeft=6\r") << "Window" << "Left" << 6;
    QTest::newRow("CR LF and a byte-order mark")
        << QByteArray("\xEF\xBB\xBF[Window]\r\nLeft=7\r\n") << "Window" << "Left" << 7;
    QTest::newRow("Japanese names")
        << QByteArray("[設定]\n幅=8\n") << QString::fromUtf8("設定") << QString::fromUtf8("幅") << 8;
    // clang-format on
}

void TestProfileFile::namesIgnoreCaseFirstMatchWins()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, expected);
    store(content);
    QCOMPARE(ProfileFile(iniPath()).ReadInteger(section, key, -99), expected);
}

void TestProfileFile::readString_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("_bak") << "_bak";
    QTest::newRow("present but empty") << QByteArray("") << "";
    QTest::newRow("spaces around dropped") << QByteArray("  Meiryo UI  ") << "Meiryo UI";
    QTest::newRow("double quotes dropped") << QByteArray("\" x \"") << " x ";
    QTest::newRow("single quotes dropped") << QByteArray("'x'") << "x";
    QTest::newRow("unmatched quote kept") << QByteArray("\"x") << "\"x";
    QTest::newRow("one quote alone") << QByteArray("\"") << "\"";
    QTest::newRow("equals sign inside") << QByteArray("a=b") << "a=b";
    QTest::newRow("UTF-8") << QByteArray("メイリオ") << QString::fromUtf8("メイリオ");
    QTest::newRow("long value cut") << QByteArray(3000, 'a') << QString(2047, 'a');
    QTest::newRow("2047 characters kept") << QByteArray(2047, 'b') << QString(2047, 'b');
    // clang-format on
}

void TestProfileFile::readString()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    store("[Condition]\nFTCmbBx2=" + value + "\n");
    QCOMPARE(ProfileFile(iniPath()).ReadString("Condition", "FTCmbBx2", "default"), expected);
}

void TestProfileFile::textRoundTrip_data()
{
    // clang-format off
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << "_bak";
    QTest::newRow("empty") << "";
    QTest::newRow("leading spaces") << "  _bak";
    QTest::newRow("trailing spaces") << "_bak  ";
    QTest::newRow("only a space") << " ";
    QTest::newRow("tab at the end") << "x\t";
    QTest::newRow("in double quotes") << "\"bak\"";
    QTest::newRow("in single quotes") << "'bak'";
    QTest::newRow("quotes and spaces") << " \"bak\" ";
    QTest::newRow("one quote") << "\"";
    QTest::newRow("semicolon first") << ";bak";
    QTest::newRow("bracket first") << "[bak]";
    QTest::newRow("equals sign") << "a=b";
    QTest::newRow("Japanese") << QString::fromUtf8("_kelpa_保護解除");
    QTest::newRow("ideographic space kept") << QString::fromUtf8("\u3000x\u3000");
    // clang-format on
}

void TestProfileFile::textRoundTrip()
{
    QFETCH(QString, value);
    ProfileFile(iniPath()).WriteString("Condition", "FTCmbBx2", value);
    ProfileFile(iniPath()).WriteString("Condition", "Next", "after");
    const ProfileFile reader(iniPath());
    QCOMPARE(reader.ReadString("Condition", "FTCmbBx2", "default"), value);
    QCOMPARE(reader.ReadString("Condition", "Next", "default"), QString("after"));
}

void TestProfileFile::numbersAndBooleansAsWritten()
{
    ProfileFile ini(iniPath());
    ini.WriteInteger("Window", "Left", -5);
    ini.WriteInteger("Window", "Top", 150);
    ini.WriteBool("Window", "FormStyle", true);
    ini.WriteBool("Window", "FormSizeable", false);
    ini.WriteString("FooterLR", "Footer1", "R");
    QCOMPARE(stored(),
             QByteArray("[Window]\nLeft=-5\nTop=150\nFormStyle=1\nFormSizeable=0\n"
                        "[FooterLR]\nFooter1=R\n"));
    QCOMPARE(ini.ReadInteger("Window", "Left", 0), -5);
    QCOMPARE(ini.ReadBool("Window", "FormSizeable", true), false);
}

void TestProfileFile::writeKeepsTheRestOfTheFile_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");

    const QByteArray file = "\xEF\xBB\xBF; kept comment\r\n"
                            "[Window]\r\n"
                            "Left=1\r\n"
                            "Unknown = keep me \r\n"
                            "\r\n"
                            "[Condition]\r\n"
                            "theme=4\r\n"
                            "; trailing comment\r\n"
                            "\r\n"
                            "[Other]\r\n"
                            "Theme=5";
    QByteArray replaced = file;
    replaced.replace("theme=4", "Theme=9");
    QTest::newRow("existing key, other case") << file << "condition" << "Theme" << replaced;

    QByteArray added = file;
    added.replace("Unknown = keep me \r\n", "Unknown = keep me \r\nTop=9\r\n");
    QTest::newRow("new key after the section's last entry") << file << "Window" << "Top" << added;

    QTest::newRow("new section at the end, after a last line without end")
        << file << "FullColor" << "Color1" << QByteArray(file + "\r\n[FullColor]\r\nColor1=9\r\n");

    QByteArray lastLine = file;
    lastLine.replace("Theme=5", "Theme=9");
    QTest::newRow("first matching section only")
        << QByteArray("[Other]\nTheme=5\n[other]\nTheme=6\n") << "Other" << "Theme"
        << QByteArray("[Other]\nTheme=9\n[other]\nTheme=6\n");
    QTest::newRow("last line without end") << file << "Other" << "Theme" << lastLine;
    // clang-format on
}

void TestProfileFile::writeKeepsTheRestOfTheFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    store(before);
    ProfileFile(iniPath()).WriteInteger(section, key, 9);
    QCOMPARE(stored(), after);
}

void TestProfileFile::unsafeWriteRefused_data()
{
    // clang-format off
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("LF in value") << "Condition" << "FTCmbBx2" << "a\nb";
    QTest::newRow("CR in value") << "Condition" << "FTCmbBx2" << "a\r";
    QTest::newRow("line break in key") << "Condition" << "FTCmb\nBx2" << "a";
    QTest::newRow("line break in section") << "Cond\r\nition" << "FTCmbBx2" << "a";
    QTest::newRow("equals sign in key") << "Condition" << "a=b" << "a";
    QTest::newRow("bracket in section") << "Cond]ition" << "FTCmbBx2" << "a";
    // Names that would be written but never found again.
    QTest::newRow("empty key") << "Condition" << "" << "a";
    QTest::newRow("empty section") << "" << "FTCmbBx2" << "a";
    QTest::newRow("blank before the key") << "Condition" << " FTCmbBx2" << "a";
    QTest::newRow("tab after the key") << "Condition" << "FTCmbBx2\t" << "a";
    QTest::newRow("blank around the section") << " Condition " << "FTCmbBx2" << "a";
    QTest::newRow("key starting with [") << "Condition" << "[FTCmbBx2" << "a";
    QTest::newRow("key starting with ;") << "Condition" << ";FTCmbBx2" << "a";
    // clang-format on
}

void TestProfileFile::unsafeWriteRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QByteArray before = "[Condition]\nFTCmbBx2=old\n";
    store(before);
    try {
        ProfileFile(iniPath()).WriteString(section, key, value);
        QFAIL("the write was accepted");
    } catch (const ProfileWriteError &error) {
        QCOMPARE(error.path(), iniPath());
    }
    QCOMPARE(stored(), before);
}

void TestProfileFile::failedWriteNamesTheFile_data()
{
    // clang-format off
    QTest::addColumn<QString>("relativePath");

    QTest::newRow("folder missing") << "missing/Vantiro.ini";
    QTest::newRow("path is a folder") << "folder";
    // clang-format on
}

void TestProfileFile::failedWriteNamesTheFile()
{
    QFETCH(QString, relativePath);
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    const QString path = m_dir->filePath(relativePath);
    try {
        ProfileFile(path).WriteBool("Window", "FormStyle", true);
        QFAIL("the write was reported as done");
    } catch (const ProfileWriteError &error) {
        QCOMPARE(error.path(), path);
        QCOMPARE(error.text(0), path + QString::fromUtf8(" に書き込めません"));
    }
    QVERIFY(!QFile::exists(m_dir->filePath("missing")));
}

void TestProfileFile::writeReplacesTheFileAsAWhole()
{
    // A second name for the old file still shows the old bytes: the new
    // contents went to a new file renamed over the name, so an interrupted
    // write could never have left a half-written settings file.
    store("[Window]\nLeft=1\n");
    const QString oldName = m_dir->filePath("old.ini");
    QCOMPARE(
        ::link(QFile::encodeName(iniPath()).constData(), QFile::encodeName(oldName).constData()),
        0);

    ProfileFile(iniPath()).WriteInteger("Window", "Left", 2);

    QFile old(oldName);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("[Window]\nLeft=1\n"));
    QCOMPARE(stored(), QByteArray("[Window]\nLeft=2\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2); // no temporary left behind
}

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
