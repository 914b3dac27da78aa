/*
 * Drives the about box through a fake host, a recording notifier, the real file system and a link
 * opener that only records URLs. Each test gets a fresh temporary folder, with the XDG config
 * folders redirected into it. The rows check the texts chosen by language number and by whether
 * the pdfinfo tool and the individual settings folder exist. They also check version parsing, link
 * colours per style, which clicks open links, and the settings switch on Button1. The last test
 * drives the same switch through the real main window, using a process control that records the
 * restart's steps. It then compares what lands in the common settings file before and after the
 * window closes.
 */
#include "about/About.h"
#include "about/LinkOpener.h"
#include "about/core/AboutTexts.h"

#include "../core/tst_settingsswitch_fakehost.h"
#include "RecordingNotifier.h"
#include "RecordingProcessControl.h"
#include "tst_qorvfmainfixture.h"

#include "main/MainAboutHost.h"
#include "droppanel/FPnl.h"
#include "settings/SettingsFile.h"

#include "platform/FileSystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

// Records each URL instead of opening it, so the tests can compare exactly which links a click
// produced.
class RecordingLinkOpener : public LinkOpener
{
public:
    void open(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};

// Finds a child by object name anywhere below the box. The tests address controls only through
// these names.
template<class Control> Control *control(const TAboutBox &box, const char *name)
{
    Control *found = box.findChild<Control *>(QString::fromLatin1(name));
    Q_ASSERT(found);
    return found;
}

QLabel *label(const TAboutBox &box, const char *name)
{
    return control<QLabel>(box, name);
}
QPushButton *button(const TAboutBox &box, const char *name)
{
    return control<QPushButton>(box, name);
}

// An unreadable file yields a marker that no expected content equals, so a missing file makes the
// compare fail instead of matching empty bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The link colours are set through the label's WindowText palette role, so that role is what the
// tests compare.
QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shownTexts_data();
    void shownTexts();
    void fileVersions_data();
    void fileVersions();
    void linkColours_data();
    void linkColours();
    void links();
    void switchFromTheButton();
    void switchFailureStaysInTheBox();
    void settingsWindowFollowsTheSwitch_data();
    void settingsWindowFollowsTheSwitch();

private:
    // init must have run first, because the path is built on the current test's temporary folder.
    QString under(const QString &relative) const
    {
        return m_dir->path() + QLatin1Char('/') + relative;
    }
    std::unique_ptr<TAboutBox> makeBox();

    // Held by pointer so init can replace it with a fresh folder for each test function. The
    // replaced folder is removed as its QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeAboutHost m_host;
    RecordingNotifier m_notifier;
    FileSystem m_fs;
    RecordingLinkOpener m_links;
};

// user stands in for the config home and system for the config dirs. The individual settings
// folder is created under user and the common one under system. The program path sits under
// program so that xpdf/pdfinfo is looked up beside it.
void TestAbout::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const char *folder : {"user", "system", "program"})
        QVERIFY(QDir(m_dir->path()).mkdir(QString::fromLatin1(folder)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(under(QStringLiteral("user"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(under(QStringLiteral("system"))));
    // The test object lives across all test functions, so these assignments clear the answers,
    // notices, links and host state left by the previous test.
    m_host = FakeAboutHost();
    m_host.ExePath = under(QStringLiteral("program/Vantiro"));
    m_notifier = RecordingNotifier();
    m_links = RecordingLinkOpener();
}

void TestAbout::cleanup()
{
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_DIRS");
    // A restart of the switch stops every later write of this process.
    SettingsFile::setWritingStopped(false);
    // Removes a drop panel a test may have opened. Deleting a null pointer does nothing, so this
    // also holds when none was opened.
    delete FPnlFrm;
}

// The box is built on the fixture's fakes, so whatever it shows, asks, opens or switches ends up
// in m_host, m_notifier, m_links or the temporary folder.
std::unique_ptr<TAboutBox> TestAbout::makeBox()
{
    return std::make_unique<TAboutBox>(m_host, m_notifier, m_fs, m_links);
}

// Language 0 gives the Japanese texts and 1 the English ones; number 5 also falls back to English.
// The tool's presence picks the start of the notice. The individual folder's presence picks the
// Button1 caption: with the folder the button offers the common settings, and without it the
// individual ones.
void TestAbout::shownTexts_data()
{
    // clang-format off
    QTest::addColumn<int>("langNum");
    QTest::addColumn<bool>("toolExists");
    QTest::addColumn<bool>("individualExists");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("noticeStart");
    QTest::addColumn<QString>("caption");

    const QString japaneseVersion = QStringLiteral("バージョン: 2.4.0.0");
    const QString englishVersion = QStringLiteral("Version: 2.4.0.0");
    const QString japaneseTool = QStringLiteral("PDFのプロパティ表示に\n以下のプログラムを利用しています\n-\npdfinfo.exe\n Xpdf additional utilities\n");
    const QString englishTool = QStringLiteral("The following program is used\n to display PDF properties\n-\npdfinfo.exe\n Xpdf additional utilities\n");
    // No PDF library is built in, so none may be named.
    const QString noLibrary = QStringLiteral("(none built in)\nPDF properties need xpdf/pdfinfo beside the program\n");
    // This library notice is shown only when the tool is missing.
    const QString japaneseLibrary = QStringLiteral("PDFのプロパティ表示に\n以下のライブラリを利用しています\n-\n") + noLibrary;
    const QString englishLibrary = QStringLiteral("The following libraries are used\nto display PDF properties.\n-\n") + noLibrary;

    QTest::newRow("Japanese, tool") << 0 << true << false << japaneseVersion << japaneseTool << QStringLiteral("個別設定にする");
    QTest::newRow("Japanese, no tool") << 0 << false << true << japaneseVersion << japaneseLibrary << QStringLiteral("共通設定にする");
    QTest::newRow("English, tool") << 1 << true << true << englishVersion << englishTool << QStringLiteral("共通設定にする");
    QTest::newRow("English, no tool") << 1 << false << false << englishVersion << englishLibrary << QStringLiteral("個別設定にする");
    QTest::newRow("other language number") << 5 << false << false << englishVersion << englishLibrary << QStringLiteral("個別設定にする");
    // clang-format on
}

void TestAbout::shownTexts()
{
    QFETCH(int, langNum);
    QFETCH(bool, toolExists);
    QFETCH(bool, individualExists);
    QFETCH(QString, version);
    QFETCH(QString, noticeStart);
    QFETCH(QString, caption);

    m_host.LangNum = langNum;
    // Opening the file for writing creates it empty, which is enough for it to count as the tool.
    if (toolExists) {
        QVERIFY(QDir().mkpath(under(QStringLiteral("program/xpdf"))));
        QFile tool(under(QStringLiteral("program/xpdf/pdfinfo")));
        QVERIFY(tool.open(QIODevice::WriteOnly));
    } else {
        // A folder of the tool's name is no tool.
        QVERIFY(QDir().mkpath(under(QStringLiteral("program/xpdf/pdfinfo"))));
    }
    if (individualExists)
        QVERIFY(QDir().mkpath(under(QStringLiteral("user/Murenkai/Vantiro"))));

    const auto box = makeBox();
    box->show();

    QCOMPARE(label(*box, "Label2")->text(), version);
    const QString notice = control<QPlainTextEdit>(*box, "Memo1")->toPlainText();
    QVERIFY2(notice.startsWith(noticeStart), qPrintable(notice));
    // The tool's notice goes on with its maker's copyright.
    QCOMPARE(notice.size() > noticeStart.size(), toolExists);
    // The system label joins the product name, a Build line, the kernel type and the kernel
    // version, each taken from QSysInfo.
    QCOMPARE(label(*box, "stxWindowsVersion")->text(),
             QSysInfo::prettyProductName() + QStringLiteral("\nBuild ") + QSysInfo::kernelType()
                 + QLatin1Char(' ') + QSysInfo::kernelVersion());
    QCOMPARE(button(*box, "Button1")->text(), caption);
    QCOMPARE(label(*box, "Label3")->text(), QStringLiteral("URL: ") + TAboutBox::WebPage);
    QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(button(*box, "OKButton")->isDefault());
    QVERIFY(m_notifier.shown.isEmpty());

    // Each showing looks at the settings folder again.
    box->hide();
    // Removing the settings folder's parent turns the next showing's caption back to the
    // individual one, whatever the row set up.
    QDir(under(QStringLiteral("user/Murenkai"))).removeRecursively();
    box->show();
    QCOMPARE(button(*box, "Button1")->text(), QStringLiteral("個別設定にする"));
}

// A version is accepted only as exactly four dot-separated unsigned parts of at most 65535 each.
// Anything else shows 0.0.0.0. For example, 2.4.0.65536 fails on its last part and 2.+4.0.0 fails
// on the sign. The call passes 1, which gives the English prefix.
void TestAbout::fileVersions_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("four numbers") << QStringLiteral("2.4.0.0") << QStringLiteral("Version: 2.4.0.0");
    QTest::newRow("largest parts") << QStringLiteral("65535.1.22.333") << QStringLiteral("Version: 65535.1.22.333");
    QTest::newRow("three numbers") << QStringLiteral("2.4.0") << QStringLiteral("Version: 0.0.0.0");
    QTest::newRow("five numbers") << QStringLiteral("2.4.0.0.1") << QStringLiteral("Version: 0.0.0.0");
    QTest::newRow("part too large") << QStringLiteral("2.4.0.65536") << QStringLiteral("Version: 0.0.0.0");
    QTest::newRow("signed part") << QStringLiteral("2.+4.0.0") << QStringLiteral("Version: 0.0.0.0");
    QTest::newRow("letters") << QStringLiteral("2.4.0.beta") << QStringLiteral("Version: 0.0.0.0");
    QTest::newRow("empty part") << QStringLiteral("2..0.0") << QStringLiteral("Version: 0.0.0.0");
    QTest::newRow("nothing") << QString() << QStringLiteral("Version: 0.0.0.0");
    // clang-format on
}

void TestAbout::fileVersions()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(AboutTexts::versionText(AboutTexts::parseFileVersion(text), 1), shown);
}

void TestAbout::linkColours_data()
{
    // clang-format off
    QTest::addColumn<int>("styleNum");
    QTest::addColumn<QColor>("initial"); // invalid: the layout's colour
    QTest::addColumn<QColor>("hover");   // invalid: the active caption colour
    QTest::addColumn<QColor>("left");

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor blue(0, 0, 255);
    // In the Windows row and the unknown-style row, the starting colour is whatever Label1 has. In
    // the Modern Dark row, the hover colour is the box's active Highlight colour.
    QTest::newRow("Windows") << 0 << QColor() << blue << black;
    QTest::newRow("Modern Light") << 1 << black << blue << black;
    QTest::newRow("Modern Dark") << 2 << white << QColor() << white;
    QTest::newRow("Polar Light") << 3 << black << blue << black;
    QTest::newRow("Windows10") << 4 << black << blue << black;
    QTest::newRow("unknown style") << 9 << QColor() << blue << black;
    // clang-format on
}

void TestAbout::linkColours()
{
    QFETCH(int, styleNum);
    QFETCH(QColor, initial);
    QFETCH(QColor, hover);
    QFETCH(QColor, left);

    m_host.StyleNum = styleNum;
    const auto box = makeBox();
    box->show();
    // The web label and the mail label must follow the same colour rules.
    for (QLabel *link : {label(*box, "Label3"), label(*box, "Label4")}) {
        QCOMPARE(textColour(link), initial.isValid() ? initial : textColour(label(*box, "Label1")));

        // A button-less move at (2,2) inside the label. sendEvent delivers it synchronously, so
        // the colour can be read right after.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(link, &move);
        QCOMPARE(textColour(link),
                 hover.isValid() ? hover
                                 : box->palette().color(QPalette::Active, QPalette::Highlight));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QCOMPARE(textColour(link), left);
    }
}

void TestAbout::links()
{
    const auto box = makeBox();
    box->show();

    // The web page opens on a double click only.
    QTest::mouseClick(label(*box, "Label3"), Qt::LeftButton);
    QVERIFY(m_links.opened.isEmpty());
    // The double click must add exactly the web page and nothing else.
    QTest::mouseDClick(label(*box, "Label3"), Qt::LeftButton);
    QCOMPARE(m_links.opened, QList<QUrl>{QUrl(TAboutBox::WebPage)});

    m_links.opened.clear();
    // The mail link, unlike the web link, opens on a single click.
    QTest::mouseClick(label(*box, "Label4"), Qt::LeftButton);
    QCOMPARE(m_links.opened.size(), 1);
    const QUrl mail = m_links.opened.first();
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QCOMPARE(mail.path(), TAboutBox::MailAddress);
    // Fully decoding the query items undoes the percent-encoding of the Japanese subject and body.
    const QUrlQuery query(mail);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("問合せ(Vantiro)"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("プログラムの不具合、要望など"));
}

void TestAbout::switchFromTheButton()
{
    QVERIFY(QDir().mkpath(under(QStringLiteral("program/Config"))));
    const auto box = makeBox();
    box->show();

    // With no individual folder yet, the first click creates it under user. The host is moved to
    // that folder and the caption flips to offer the common settings.
    QTest::mouseClick(button(*box, "Button1"), Qt::LeftButton);
    QVERIFY(QDir(under(QStringLiteral("user/Murenkai/Vantiro"))).exists());
    QCOMPARE(m_host.MyAppDataPath, under(QStringLiteral("user/Murenkai/Vantiro")));
    QCOMPARE(button(*box, "Button1")->text(), QStringLiteral("共通設定にする"));

    // Back, adopting the common settings: the restart follows.
    QVERIFY(QDir().mkpath(under(QStringLiteral("system/Murenkai/Vantiro"))));
    // The one queued answer is No, which adopts the common settings. The host then reports the
    // common folder, leaves common_ConfigFlg false and counts a single restart.
    m_notifier.answers = {Notifier::Answer::No};
    QTest::mouseClick(button(*box, "Button1"), Qt::LeftButton);
    QCOMPARE(m_host.MyAppDataPath, under(QStringLiteral("system/Murenkai/Vantiro")));
    QVERIFY(!m_host.common_ConfigFlg);
    QCOMPARE(m_host.restarts, 1);
    QCOMPARE(button(*box, "Button1")->text(), QStringLiteral("個別設定にする"));
}

// What goes wrong outside the file copies is shown in the error box and ends
// the click; the box stays usable.
void TestAbout::switchFailureStaysInTheBox()
{
    QVERIFY(QDir().mkpath(under(QStringLiteral("user/Murenkai/Vantiro"))));
    // Makes the fake host throw when the box asks it for the settings paths. The thrown message is
    // what reaches the notifier.
    m_host.settingsPathsThrow = true;
    const auto box = makeBox();
    box->show();
    QCOMPARE(button(*box, "Button1")->text(), QStringLiteral("共通設定にする"));

    QTest::mouseClick(button(*box, "Button1"), Qt::LeftButton);

    QCOMPARE(m_notifier.texts(), QStringList{QStringLiteral("settings paths refused")});
    QVERIFY(box->isVisible());
    QCOMPARE(button(*box, "Button1")->text(), QStringLiteral("共通設定にする"));
}

void TestAbout::settingsWindowFollowsTheSwitch_data()
{
    // clang-format off
    QTest::addColumn<bool>("copyCurrent");

    QTest::newRow("current settings copied: the exit-time write goes to the common folder") << true;
    QTest::newRow("common settings adopted: restart, nothing written") << false;
    // clang-format on
}

// The settings window's own fields: where it writes, whether it writes at
// exit, and its restart.
void TestAbout::settingsWindowFollowsTheSwitch()
{
    QFETCH(bool, copyCurrent);

    MainWindowFixture fixture;
    // The fixture's config home holds the individual folder; its system
    // folder the common one.
    const QString individual = fixture.settingsFolder();
    // cleanPath collapses the three .. steps, so the text compares equal to the path the window
    // reports.
    const QString common =
        QDir::cleanPath(individual + QStringLiteral("/../../../etc/Murenkai/Vantiro"));
    QVERIFY(QDir().mkpath(common));
    // A marker content that differs from the individual settings, so the final file shows which
    // side won.
    const QByteArray commonIni("[Memo]\nkept=1\n");
    fixture.writeFile(common + QStringLiteral("/Vantiro.ini"), commonIni);
    // An open panel writes its placement and transparency as it closes.
    fixture.writeIni("[Condition]\nFldChkBx7=1\nTrns_Num=40\n");
    auto w = fixture.create();
    QVERIFY(w->FDropWShowExecute());
    // The restart is recorded rather than carried out, so the test process keeps running after the
    // switch.
    RecordingProcessControl processes;
    w->setProcessControl(&processes);
    w->ModeChgFlg = true;

    MainAboutHost host(*w);
    FileSystem fs;
    RecordingLinkOpener links;
    TAboutBox box(host, fixture.notifier, fs, links);
    box.show();
    QCOMPARE(button(box, "Button1")->text(), QStringLiteral("共通設定にする"));
    // Yes copies the current settings over the common ones and carries on; No adopts the common
    // ones and restarts.
    fixture.notifier.answers = {copyCurrent ? Notifier::Answer::Yes : Notifier::Answer::No};
    QTest::mouseClick(button(box, "Button1"), Qt::LeftButton);

    // The individual folder is gone after either answer.
    QVERIFY(!QDir(individual).exists());
    QCOMPARE(w->myAppDataPath(), common);
    QCOMPARE(w->iniFilePath(), common + QStringLiteral("/Vantiro.ini"));
    QCOMPARE(w->commonConfigFlg(), copyCurrent);
    // The expected restart releases the instance, then starts the program in the common folder,
    // then exits. The start step carries no panel suffix, so the drop panel must already be closed
    // by then.
    const QStringList restarted{
        QStringLiteral("release"),
        QStringLiteral("start %1 in %2").arg(fixture.executablePath(), common),
        QStringLiteral("exit")};
    QCOMPARE(processes.steps, copyCurrent ? QStringList() : restarted);
    // Yes copied the individual settings over the common ones; No left them
    // alone, and the restart's closing panel wrote nothing into them.
    const QByteArray adopted = contents(common + QStringLiteral("/Vantiro.ini"));
    QCOMPARE(adopted,
             copyCurrent ? QByteArray("[Condition]\nFldChkBx7=1\nTrns_Num=40\n") : commonIni);

    // Closing and destroying the window triggers its exit-time write. The Yes case must rewrite
    // the common file. The No case must leave it as adopted, because writing was stopped by the
    // restart.
    w->close();
    w.reset();
    QCOMPARE(contents(common + QStringLiteral("/Vantiro.ini")) != adopted, copyCurrent);
    QVERIFY(!QDir(individual).exists());
}

// QTEST_MAIN creates a QApplication, which the widgets under test require.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
