// The property window's memo with the fonts the install gives it: every
// escape of a control character in a name is a glyph of its own, and the
// first text of a session in a script other than Latin shows at once.
#include "properties/FPrpty.h"
#include "properties/FilePropertyCheck.h"

#include "settings/SharedState.h"

#include "RecordingNotifier.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QGlyphRun>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

namespace {

// The controls a file name can hold: every C0 character but NUL, and DEL.
QString nameControls()
{
    QString controls;
    for (char16_t c = 0x01; c < 0x20; ++c)
        controls += QChar(c);
    return controls + QChar(0x7F);
}

// Whether every character of the text has a glyph in the font the memo's
// layout gives it, its own or one it falls back to.
bool hasGlyphs(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return !runs.isEmpty() && std::all_of(runs.cbegin(), runs.cend(), [](const QGlyphRun &run) {
        const QList<quint32> glyphs = run.glyphIndexes();
        return !glyphs.isEmpty() && !glyphs.contains(0u);
    });
}

// The text as the memo's font draws it.
QImage drawn(const QString &text, const QFont &font)
{
    QImage image(96, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// The sanitizer build, the helper included, allocates about three times slower.
#ifdef __SANITIZE_ADDRESS__
constexpr double SanitizerSlowdown = 3;
#else
constexpr double SanitizerSlowdown = 1;
#endif

struct FirstShowing
{
    double wallMs = -1;
    double processorMs = -1;
};

// The first showing of a name in a fresh process; negative times when the
// helper failed.
FirstShowing firstShowing(const QString &name)
{
    QProcess process;
    process.start(QStringLiteral(MEMO_FIRST_SHOWING), {name});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QList<QByteArray> times = process.readAllStandardOutput().trimmed().split(' ');
    if (times.size() != 2)
        return {};
    return {times.at(0).toDouble(), times.at(1).toDouble()};
}

// The fastest in processor time of up to three first showings, so a spell of
// load elsewhere does not count; it stops at one that takes less than enoughMs.
FirstShowing fastestFirstShowing(const QString &name, double enoughMs)
{
    FirstShowing fastest;
    for (int run = 0; run < 3; ++run) {
        const FirstShowing shown = firstShowing(name);
        if (shown.processorMs < 0)
            return shown;
        if (fastest.processorMs < 0 || shown.processorMs < fastest.processorMs)
            fastest = shown;
        if (fastest.processorMs < enoughMs)
            break;
    }
    return fastest;
}

} // namespace

class TestFPrptyScripts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void escapesAreGlyphsOfTheirOwn_data();
    void escapesAreGlyphsOfTheirOwn();
    void firstShowingOfAScript_data();
    void firstShowingOfAScript();

private:
    QTemporaryDir m_dir;
    RecordingNotifier m_notifier;
    // The escapes of nameControls() as the memo shows them, in their order.
    QStringList m_escapes;
    QFont m_memoFont;
    // A Latin title's first showing, which every script is set against.
    FirstShowing m_latin;
};

void TestFPrptyScripts::initTestCase()
{
    QVERIFY(m_dir.isValid());
    sharedState().IniFilePath = m_dir.filePath(QStringLiteral("Vantiro.ini"));
    sharedState().AppPath = m_dir.path() + QLatin1Char('/');
    setPropertyWindowNotifier(&m_notifier);

    // One name holding them all, "|" between them, as a user's file may.
    QStringList controls;
    for (const QChar c : nameControls())
        controls.append(QString(c));
    QFile file(m_dir.filePath(QStringLiteral("<") + controls.join(u'|') + QStringLiteral(">.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FilePropertyCheck(file.fileName());
    const auto *memo = FPrptyFrm->findChild<QPlainTextEdit *>(QStringLiteral("JvMemo1"));
    QVERIFY(memo);
    const QString text = memo->toPlainText();
    const qsizetype start = text.indexOf(QLatin1Char('<')) + 1;
    const qsizetype end = text.indexOf(QStringLiteral(">.txt"));
    QVERIFY2(start > 0 && end > start, qPrintable(text));
    m_escapes = text.mid(start, end - start).split(u'|');
    QCOMPARE(m_escapes.size(), controls.size());
    m_memoFont = memo->font();

    m_latin = fastestFirstShowing(QStringLiteral("Latin document title"), 0);
    QVERIFY(m_latin.processorMs >= 0);
}

void TestFPrptyScripts::cleanupTestCase()
{
    delete FPrptyFrm;
    setPropertyWindowNotifier(nullptr);
}

void TestFPrptyScripts::escapesAreGlyphsOfTheirOwn_data()
{
    QTest::addColumn<int>("index");
    const QString controls = nameControls();
    for (int i = 0; i < controls.size(); ++i)
        QTest::addRow("U+%04X", controls.at(i).unicode()) << i;
}

void TestFPrptyScripts::escapesAreGlyphsOfTheirOwn()
{
    QFETCH(int, index);

    const QString escape = m_escapes.at(index);
    QVERIFY2(hasGlyphs(escape, m_memoFont), qPrintable(QStringLiteral("no font has ") + escape));
    // An empty box for each would tell none of them apart.
    const QImage image = drawn(escape, m_memoFont);
    for (int other = 0; other < m_escapes.size(); ++other) {
        if (other != index)
            QVERIFY2(image != drawn(m_escapes.at(other), m_memoFont),
                     qPrintable(QStringLiteral("drawn as the escape of U+%1")
                                    .arg(int(nameControls().at(other).unicode()), 4, 16,
                                         QLatin1Char('0'))));
    }
}

void TestFPrptyScripts::firstShowingOfAScript_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("allowedMs");

    // Titles of ordinary documents, about as long as the Latin one the times
    // are set against. Where no installed font has a script, Qt opens every
    // family to look for one: 40 ms of processor time here, and seconds where
    // the large font files are no longer in memory. A script with a font of
    // its own costs a few milliseconds.
    constexpr double ScriptWithAFont = 25;
    // clang-format off
    QTest::newRow("Devanagari") << QStringLiteral("हिन्दी दस्तावेज़ का शीर्षक") << ScriptWithAFont;
    QTest::newRow("Bengali")    << QStringLiteral("বাংলা নথির শিরোনাম") << ScriptWithAFont;
    QTest::newRow("Tamil")      << QStringLiteral("தமிழ் ஆவணத்தின் தலைப்பு") << ScriptWithAFont;
    QTest::newRow("Thai")       << QStringLiteral("ชื่อเอกสารภาษาไทย") << ScriptWithAFont;
    QTest::newRow("Arabic")     << QStringLiteral("عنوان المستند العربي") << ScriptWithAFont;
    QTest::newRow("Hebrew")     << QStringLiteral("כותרת המסמך בעברית") << ScriptWithAFont;
    QTest::newRow("Georgian")   << QStringLiteral("ქართული დოკუმენტის სათაური") << ScriptWithAFont;
    QTest::newRow("Armenian")   << QStringLiteral("Հայերեն փաստաթղթի վերնագիր") << ScriptWithAFont;
    QTest::newRow("Ethiopic")   << QStringLiteral("የአማርኛ ሰነድ ርዕስ") << ScriptWithAFont;
    QTest::newRow("emoji")      << QStringLiteral("📄 Report 😀🎉👍") << ScriptWithAFont;
    // Qt 6.4 takes a font for Thaana only when its substitution table names
    // the script, which those of the Debian fonts with Thaana letters do not:
    // it always looks through every family, and the few families installed
    // keep that within the frame and its layout.
    QTest::newRow("Thaana")     << QStringLiteral("ދިވެހި ލިޔުމުގެ ސުރުޚީ") << 150.0;
    // clang-format on
}

void TestFPrptyScripts::firstShowingOfAScript()
{
    QFETCH(QString, name);
    QFETCH(double, allowedMs);

    const double allowed = allowedMs * SanitizerSlowdown;
    const FirstShowing script = fastestFirstShowing(name, m_latin.processorMs + allowed);
    QVERIFY(script.processorMs >= 0);
    const QString times =
        QStringLiteral("%1 ms of processor time (%2 ms by the clock), Latin %3 ms")
            .arg(script.processorMs)
            .arg(script.wallMs)
            .arg(m_latin.processorMs);
    // Processor time, which load from elsewhere leaves as it is.
    QVERIFY2(script.processorMs - m_latin.processorMs < allowed, qPrintable(times));
}

QTEST_MAIN(TestFPrptyScripts)
#include "tst_fprptyscripts.moc"
