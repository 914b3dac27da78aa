#include "about/About.h"
#include "about/LinkOpener.h"
#include "droppanel/FPnl.h"
#include "settings/ListFiles.h"
#include "platform/gui/MessageBoxNotifier.h"
#include "platform/gui/QuestionBox.h"

#include "../core/tst_settingsswitch_fakehost.h"
#include "tst_qorvfmainfixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Every question of the program, answered Yes, No, with Escape or by closing
// its box: what each leaves changed on disk. Escape and a closed box are no
// answer and change nothing.

namespace {

enum class Gesture { Yes, No, Escape, Close };

// Answers each question on the real question box, shown without a modal
// loop, as the user would: a click on Yes or No, Escape to the focused
// control, or the window's close.
class GestureNotifier : public RecordingNotifier
{
public:
    Answer ask(const QString &text, bool defaultYes) override
    {
        shown.append({Question, text, defaultYes});
        QuestionBox box(QStringLiteral("Velmora"), text, defaultYes, nullptr);
        box.show();
        box.activateWindow();
        if (!QTest::qWaitForWindowActive(&box))
            return Answer::Yes; // the test then fails on what changed
        switch (gesture) {
        case Gesture::Yes:
            QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
            break;
        case Gesture::No:
            QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
            break;
        case Gesture::Escape:
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box,
                            Qt::Key_Escape);
            break;
        case Gesture::Close:
            box.close();
            break;
        }
        // A box the gesture left open answers Yes, so a gesture that missed shows on disk.
        if (!QTest::qWaitFor([&box] { return !box.isVisible(); }, 2000))
            return Answer::Yes;
        return box.answer();
    }

    Gesture gesture = Gesture::Escape;
};

class NoLinks : public LinkOpener
{
public:
    void open(const QUrl &) override {}
};

using Snapshot = QMap<QString, QByteArray>; // path under the root -> contents

Snapshot snapshot(const QString &root)
{
    Snapshot files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(root).relativeFilePath(path),
                     file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

QStringList byPath(QStringList changes)
{
    std::sort(changes.begin(), changes.end(),
              [](const QString &a, const QString &b) { return a.mid(1) < b.mid(1); });
    return changes;
}

// "+path" created, "-path" deleted, "~path" changed, sorted by path.
QStringList changes(const Snapshot &before, const Snapshot &after)
{
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            out << QLatin1Char('-') + it.key();
        else if (after.value(it.key()) != it.value())
            out << QLatin1Char('~') + it.key();
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()))
            out << QLatin1Char('+') + it.key();
    }
    return byPath(out);
}

enum class Question { CopyFromCommon, CopyToCommon, Exit, ClearFooterList };

// Common settings and default settings beside the executable, and for the
// switch back an individual folder: both questions of the About box's
// switch are asked then.
void prepareSettingsSwitch(const MainWindowFixture &fixture, const QString &root, Question question)
{
    const QString common = root + QStringLiteral("/etc/Murenkai/Vantiro");
    if (question == Question::CopyFromCommon)
        QVERIFY(QDir(fixture.settingsFolder()).removeRecursively());
    else
        fixture.writeIni("[Condition]\nLang=0\n");
    QVERIFY(QDir().mkpath(common));
    fixture.writeFile(common + QStringLiteral("/Vantiro.ini"), "[Condition]\nTrns_Num=77\n");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/app/Config")));
    fixture.writeFile(root + QStringLiteral("/app/Config/Vantiro.ini"),
                      "[Condition]\nTrns_Num=1\n");
}

} // namespace

Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(Question)

class TestQuestions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void questionBox_data();
    void questionBox();
    void everyQuestion_data();
    void everyQuestion();
    void questionWhileTheSessionEndsHasNoAnswer_data();
    void questionWhileTheSessionEndsHasNoAnswer();
    void boxesOpenOverTheWindowInFront();
    void ownerFreedWhileTheBoxIsOpen();
};

void TestQuestions::cleanup()
{
    delete FPnlFrm;
    FPnlFrm = nullptr;
}

void TestQuestions::questionBox_data()
{
    // clang-format off
    QTest::addColumn<bool>("defaultYes");
    QTest::addColumn<int>("key"); // 0: a click on the button named
    QTest::addColumn<QString>("button");
    QTest::addColumn<Notifier::Answer>("answer");

    using A = Notifier::Answer;
    QTest::newRow("click Yes") << false << 0 << "Yes" << A::Yes;
    QTest::newRow("click No") << true << 0 << "No" << A::No;
    QTest::newRow("Enter on the default No") << false << int(Qt::Key_Return) << "" << A::No;
    QTest::newRow("Enter on the default Yes") << true << int(Qt::Key_Return) << "" << A::Yes;
    QTest::newRow("mnemonic Y") << false << int(Qt::Key_Y) << "" << A::Yes;
    QTest::newRow("mnemonic N") << true << int(Qt::Key_N) << "" << A::No;
    QTest::newRow("Escape, No the default") << false << int(Qt::Key_Escape) << "" << A::NoAnswer;
    QTest::newRow("Escape, Yes the default") << true << int(Qt::Key_Escape) << "" << A::NoAnswer;
    // clang-format on
}

// Yes and No stay reachable by mouse, Enter and mnemonic; Escape is no answer.
void TestQuestions::questionBox()
{
    QFETCH(bool, defaultYes);
    QFETCH(int, key);
    QFETCH(QString, button);

    QuestionBox box(QStringLiteral("Velmora"), QStringLiteral("?"), defaultYes, nullptr);
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    if (key == 0)
        QTest::mouseClick(
            box.button(button == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No),
            Qt::LeftButton);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    QTRY_VERIFY(!box.isVisible());
    QTEST(box.answer(), "answer");
}

void TestQuestions::everyQuestion_data()
{
    // clang-format off
    QTest::addColumn<Question>("question");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QStringList>("changed");

    const QString individualIni = QStringLiteral("config/Murenkai/Vantiro/Vantiro.ini");
    const QString commonIni = QStringLiteral("etc/Murenkai/Vantiro/Vantiro.ini");
    const QString footerList = QStringLiteral("config/Murenkai/Vantiro/$uQorv_Name.Txt");
    const QString customList = QStringLiteral("config/Murenkai/Vantiro/$uFtr_Name.Txt");
    const QString addingList = QStringLiteral("config/Murenkai/Vantiro/$uFtrBk_Name.Txt");
    const QStringList nothing;
    const struct
    {
        const char *name;
        Question question;
        QStringList yes;
        QStringList no;
    } questions[] = {
        // Yes copies the common settings, No the defaults.
        {"copy from the common settings", Question::CopyFromCommon, {'+' + individualIni}, {'+' + individualIni}},
        // Yes copies the current settings over the common ones; No leaves
        // them for a restart. Both remove the individual folder.
        {"copy to the common settings", Question::CopyToCommon, {'~' + commonIni, '-' + individualIni},
         {'-' + individualIni}},
        // Yes: the exit-time write; No: the settings window hides, writing
        // what was marked.
        {"exit", Question::Exit, {'~' + individualIni, '+' + footerList, '+' + customList, '+' + addingList},
         {'~' + individualIni, '+' + footerList, '+' + customList}},
        // Seen at the exit-time write that follows.
        {"clear the footer list", Question::ClearFooterList,
         {'~' + individualIni, '~' + footerList, '+' + customList, '+' + addingList},
         {'~' + individualIni, '+' + customList, '+' + addingList}},
    };
    for (const auto &q : questions) {
        const QString name = QString::fromLatin1(q.name);
        QTest::newRow(qPrintable(name + QStringLiteral(", Yes"))) << q.question << Gesture::Yes << q.yes;
        QTest::newRow(qPrintable(name + QStringLiteral(", No"))) << q.question << Gesture::No << q.no;
        QTest::newRow(qPrintable(name + QStringLiteral(", Escape"))) << q.question << Gesture::Escape
                                                                     << (q.question == Question::ClearFooterList ? q.no : nothing);
        QTest::newRow(qPrintable(name + QStringLiteral(", closed"))) << q.question << Gesture::Close
                                                                     << (q.question == Question::ClearFooterList ? q.no : nothing);
    }
    // clang-format on
}

void TestQuestions::everyQuestion()
{
    QFETCH(Question, question);
    QFETCH(Gesture, gesture);
    QFETCH(QStringList, changed);

    MainWindowFixture fixture;
    const QString root = QDir::cleanPath(fixture.settingsFolder() + QStringLiteral("/../../.."));
    GestureNotifier notifier;
    notifier.gesture = gesture;
    FakeAboutHost host;
    host.ExePath = fixture.executablePath();
    FileSystem fs;
    NoLinks links;
    std::unique_ptr<TFrmQorvMain> w;
    Snapshot before;
    bool settingsShown = false;

    switch (question) {
    case Question::CopyFromCommon:
    case Question::CopyToCommon: {
        prepareSettingsSwitch(fixture, root, question);
        TAboutBox box(host, notifier, fs, links);
        box.show();
        before = snapshot(root);
        QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        QCOMPARE(host.restarts,
                 question == Question::CopyToCommon && gesture == Gesture::No ? 1 : 0);
        if (question == Question::CopyFromCommon
            && (gesture == Gesture::Yes || gesture == Gesture::No)) {
            QFile copied(fixture.iniPath());
            QVERIFY(copied.open(QIODevice::ReadOnly));
            QCOMPARE(copied.readAll(),
                     gesture == Gesture::Yes ? "[Condition]\nTrns_Num=77\n"
                                             : "[Condition]\nTrns_Num=1\n");
        }
        break;
    }
    case Question::Exit:
        fixture.writeIni("[Condition]\nFldChkBx7=1\n");
        w = std::make_unique<TFrmQorvMain>(
            TFrmQorvMain::Setup{fixture.executablePath(), fixture.languageStore(), &notifier,
                                &fixture.clock, &fixture.fileSystem, &fixture.registry});
        w->NormalFrmExecute();
        QVERIFY(w->FDropWShowExecute());
        w->ModeChgFlg = true;
        before = snapshot(root);
        w->close();
        settingsShown = gesture == Gesture::Escape || gesture == Gesture::Close;
        QCOMPARE(w->isVisible(), settingsShown);
        QCOMPARE(FPnlFrm != nullptr, gesture != Gesture::Yes);
        break;
    case Question::ClearFooterList:
        fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")),
                          ListFiles::encode({QStringLiteral("yymmdd"), QStringLiteral("_bak")}));
        fixture.writeIni("[Condition]\nLang=0\n");
        w = std::make_unique<TFrmQorvMain>(
            TFrmQorvMain::Setup{fixture.executablePath(), fixture.languageStore(), &notifier,
                                &fixture.clock, &fixture.fileSystem, &fixture.registry});
        before = snapshot(root);
        control<QAbstractButton>(*w, "Button19")->click();
        w->FormClose();
        break;
    }

    QCOMPARE(changes(before, snapshot(root)), byPath(changed));
    const auto asked = std::count_if(
        notifier.shown.cbegin(), notifier.shown.cend(),
        [](const RecordingNotifier::Shown &s) { return s.kind == RecordingNotifier::Question; });
    QCOMPARE(asked, 1);
}

void TestQuestions::questionWhileTheSessionEndsHasNoAnswer_data()
{
    // clang-format off
    QTest::addColumn<Question>("question");
    QTest::newRow("copy from the common settings (default No)") << Question::CopyFromCommon;
    QTest::newRow("copy to the common settings (default Yes)") << Question::CopyToCommon;
    // clang-format on
}

// Nobody is there to choose while the session ends: a question changes
// nothing, as Escape, whichever button is its default; and no box opens.
void TestQuestions::questionWhileTheSessionEndsHasNoAnswer()
{
    QFETCH(Question, question);
    MainWindowFixture fixture;
    const QString root = QDir::cleanPath(fixture.settingsFolder() + QStringLiteral("/../../.."));
    prepareSettingsSwitch(fixture, root, question);
    MessageBoxNotifier notifier;
    FakeAboutHost host;
    host.ExePath = fixture.executablePath();
    FileSystem fs;
    NoLinks links;
    TAboutBox box(host, notifier, fs, links);
    box.show();
    const Snapshot before = snapshot(root);

    notifier.setQuiet(true);
    QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);

    QCOMPARE(changes(before, snapshot(root)), QStringList());
    QCOMPARE(host.restarts, 0);
    QCOMPARE(host.commonConfigFlg(), true);
}

// A notice of the settings switch opens over the always-on-top About box,
// not behind it; with no window of the program shown it opens on its own.
void TestQuestions::boxesOpenOverTheWindowInFront()
{
    MessageBoxNotifier notifier;
    QWidget settingsWindow;
    notifier.setParentWindow(&settingsWindow);
    QCOMPARE(notifier.ownerWindow(), nullptr);

    settingsWindow.show();
    settingsWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&settingsWindow));
    QCOMPARE(notifier.ownerWindow(), &settingsWindow);

    FakeAboutHost host;
    FileSystem fs;
    NoLinks links;
    TAboutBox about(host, notifier, fs, links, &settingsWindow);
    about.open();
    QTRY_COMPARE(notifier.ownerWindow(), static_cast<QWidget *>(&about));

    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok,
                    notifier.ownerWindow());
    MessageBoxNotifier::keepAboveOwner(box);
    QVERIFY(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    about.close();
    settingsWindow.hide();
    QTRY_COMPARE(notifier.ownerWindow(), nullptr);
}

// A drop panel closed from the tray menu frees itself, and the box it owns
// with it: the question then has no answer, and nothing is freed twice.
void TestQuestions::ownerFreedWhileTheBoxIsOpen()
{
    MessageBoxNotifier notifier;
    auto *panel = new QWidget;
    panel->show();
    panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QTimer::singleShot(0, panel, [panel] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        delete panel;
    });

    QCOMPARE(notifier.ask(QStringLiteral("?")), Notifier::Answer::NoAnswer);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
