/*
 * Builds one file's report as lines. build runs report into a Run, turns any exception into a
 * closing line, then passes every line through shownText and cutLine, keeping escapes by line
 * index. report writes the header and offers the file to the reader of its extension's route. It
 * then adds the description block, or the property-set reader's output and, for a .LNK,
 * shortcutBranch, which prints the link and reports its target recursively. appendFileTimes ends
 * each report; a failed time read throws up to build.
 */
#include "properties/core/PropertyReport.h"

#include "platform/Notifier.h"
#include "platform/RunTime.h"
#include "platform/PathText.h"
#include "properties/core/ShellLink.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <initializer_list>

namespace {

const QString Stars = QStringLiteral("*************************************************");

QString text(int langNum, const char16_t *japanese, const char *english)
{
    return langText(langNum, QString::fromUtf16(japanese), QString::fromUtf8(english));
}

// Exact, case-sensitive comparison; the caller upper-cases the extension first.
bool oneOf(const QString &extension, std::initializer_list<const char *> extensions)
{
    for (const char *candidate : extensions) {
        if (extension == QLatin1String(candidate))
            return true;
    }
    return false;
}

QString fileTimeErrorLine(int langNum, const FileTimeError &error)
{
    switch (error.reason()) {
    case FileTimeError::EmptyPath:
        return text(langNum, u"  ファイル名が空です", "  The file name is empty");
    case FileTimeError::NotFound:
        return text(langNum, u"  ファイルが見つかりません：", "  File not found: ") + error.path();
    case FileTimeError::Unreadable:
        // Unreadable leaves the switch and shares the general line after it.
        break;
    }
    return text(langNum, u"  ファイルの日時を読み込めません：", "  Unable to read the file times: ")
        + error.path();
}

// The first code units of the text, at most limit, without halving a character.
qsizetype headLength(QStringView text, qsizetype limit)
{
    qsizetype length = qMin(text.size(), limit);
    // A cut between the two halves of a surrogate pair moves back one: with limit 4 and a pair at
    // units 3 and 4, length becomes 3.
    if (length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    return length;
}

// Builds a cut line from the pieces of the whole one that it keeps; an
// escape stays only where it is kept whole.
class CutLine
{
public:
    explicit CutLine(const ShownText &whole)
        : m_whole(whole)
    {
        // Room for the kept text plus one CutMark.
        m_cut.text.reserve(qMin(whole.text.size(), PropertyReport::MaxLineChars) + 1);
    }

    void keep(qsizetype from, qsizetype count)
    {
        // Adjacent pieces grow one run: keep(0,5) then keep(5,3) make the run 0 to 8, and a later
        // keep(10,2) first flushes that run and starts a new one at 10.
        if (from != m_runEnd) {
            flush();
            m_runStart = from;
        }
        m_runEnd = from + count;
    }
    void mark()
    {
        // Flushing first keeps the mark after the text kept before it.
        flush();
        m_cut.text += QChar(PropertyReport::CutMark);
    }
    ShownText result()
    {
        flush();
        return std::move(m_cut);
    }

private:
    // Appends the run kept so far, with the escapes wholly inside it.
    void flush()
    {
        // Walks the escapes in list order from m_next and stops at the first one starting at or
        // past the run's end. An escape it passes is consumed whether or not it is copied.
        for (; m_next < m_whole.escapes.size() && m_whole.escapes.at(m_next).at < m_runEnd;
             ++m_next) {
            const ShownEscape &escape = m_whole.escapes.at(m_next);
            // An escape that crosses the run's edge is dropped, so a cut never leaves half an
            // escape. A kept one is moved to the cut text: with 10 units already cut and a run
            // starting at 40, an escape at 42 goes to 12.
            if (escape.at >= m_runStart && escape.at + escape.length <= m_runEnd)
                m_cut.escapes.append(
                    {m_cut.text.size() + escape.at - m_runStart, escape.length, escape.original});
        }
        m_cut.text += QStringView(m_whole.text).mid(m_runStart, m_runEnd - m_runStart);
        // With the run emptied, a flush that has no new keep appends nothing.
        m_runStart = m_runEnd;
    }

    const ShownText &m_whole;
    ShownText m_cut;
    // Index of the first escape of the whole text not yet considered.
    qsizetype m_next = 0;
    qsizetype m_runStart = 0; // the run of the whole text kept and not yet appended
    qsizetype m_runEnd = 0;
};

ShownText cutLine(ShownText line)
{
    // Most lines are shorter than one character may be: nothing to cut.
    if (line.text.size() <= PropertyReport::MaxCharacterUnits)
        return line;
    // A line longer than MaxLineChars gets a CutMark at its end even when none of its characters
    // is cut.
    const bool tooLong = line.text.size() > PropertyReport::MaxLineChars;
    const QStringView kept =
        QStringView(line.text).left(headLength(line.text, PropertyReport::MaxLineChars));
    CutLine cut(line);
    // Walks grapheme boundaries only within the kept head, so a line of any length costs at most
    // MaxLineChars units of work.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, kept);
    qsizetype start = 0;
    bool endsCut = false;
    for (qsizetype end = characters.toNextBoundary(); end != -1;
         end = characters.toNextBoundary()) {
        const QStringView character = kept.mid(start, end - start);
        // A character longer than MaxCharacterUnits keeps its first 32 units and is followed by a
        // mark.
        endsCut = character.size() > PropertyReport::MaxCharacterUnits;
        cut.keep(start, headLength(character, PropertyReport::MaxCharacterUnits));
        if (endsCut)
            cut.mark();
        start = end;
    }
    // A line whose last kept character already ended in a mark gets no second one. A 5000-unit
    // line of plain letters keeps 4096 units in one run and then one mark.
    if (tooLong && !endsCut)
        cut.mark();
    return cut.result();
}

} // namespace

// One call of build: the lines so far and the shortcuts being followed.
struct PropertyReport::Run
{
    // The language of every line, including those of followed shortcut targets.
    int langNum;
    QStringList lines;
    QStringList shortcutsFollowed; // canonical paths
};

PropertyReport::PropertyReport(const FileTimeSource &times)
    : m_times(times)
{}

void PropertyReport::setReader(Route route, ReportReader *reader)
{
    m_readers[route] = reader;
}

PropertyReport::Result PropertyReport::build(const QString &FileName, int langNum) const
{
    Run run{langNum, {}, {}};
    Result result;
    try {
        // False when a reader set EndReport; the lines up to that point are still shown.
        result.complete = report(FileName, run);
    } catch (const FileTimeError &error) {
        // A file time that could not be read gets a line naming the reason; any other exception
        // gets its what() text, decoded from the local 8-bit encoding.
        run.lines.append(fileTimeErrorLine(langNum, error));
        result.complete = false;
    } catch (const std::exception &error) {
        run.lines.append(text(langNum, u"  エラー：", "  Error: ")
                         + QString::fromLocal8Bit(error.what()));
        result.complete = false;
    }
    // The one place where names and values are made fit to show: every line
    // goes through it, whoever wrote it.
    result.lines.reserve(run.lines.size());
    for (const QString &line : std::as_const(run.lines)) {
        ShownText shown = cutLine(shownText(line));
        if (!shown.escapes.isEmpty())
            result.escapes.insert(result.lines.size(), std::move(shown.escapes));
        result.lines.append(std::move(shown.text));
    }
    return result;
}

bool PropertyReport::report(const QString &FileName, Run &run) const
{
    const int langNum = run.langNum;
    ReportPass pass(FileName, langNum, run.lines);

    // The file-name label is the same in both languages.
    pass.append(Stars);
    pass.append(QString::fromUtf16(u"ファイル名：") + lastPathComponent(FileName));
    pass.append(Stars);

    // Upper-cased, so ".pdf" and ".Pdf" take the same route.
    const QString extension = asciiUpper(nameExtension(FileName));
    const auto runRoute = [&](Route route, bool matches) {
        ReportReader *reader = m_readers[route];
        // A route runs only for a matching extension with a reader set and while no earlier reader
        // ended the report. The extension lists do not overlap, so at most one route runs.
        if (!matches || !reader || pass.EndReport)
            return;
        // Cleared before the PDF-tool check, so a PDF without the tool still counts as a document
        // and gets the description block with empty values.
        pass.NotDoc = false;
        if (route != PdfRoute || m_pdfInfoExists)
            reader->read(pass);
    };
    runRoute(PdfRoute, extension == QLatin1String(".PDF"));
    runRoute(SpreadsheetRoute, oneOf(extension, {".ODS", ".XLSX", ".XLS", ".XLSM"}));
    runRoute(TextDocumentRoute, oneOf(extension, {".ODT", ".DOCX", ".DOC", ".DOCM"}));
    runRoute(PresentationRoute, oneOf(extension, {".PPTX", ".PPTM"}));
    // An ended report gets no file times and reports itself incomplete.
    if (pass.EndReport)
        return false;

    const auto appendNoProperties = [&] {
        pass.append(
            text(langNum, u"詳細プロパティが取得できません", "Unable to get detailed properties"));
        pass.append(text(langNum,
                         u"ファイルの作成あるいは読込み可能なアプリケーションで調べてください",
                         "Please check the application that can create or read the file."));
    };
    if (pass.TooLarge) {
        appendNoProperties();
    } else if (!pass.NotDoc) {
        pass.appendDescriptionBlock();
    } else {
        if (ReportReader *propertySets = m_readers[PropertySetRoute])
            propertySets->read(pass);
        // A shortcut ends with its own branch even after the property-set reader has printed.
        if (extension == QLatin1String(".LNK"))
            return shortcutBranch(FileName, run);
        // Found is set by a reader that found properties; without it the file gets the
        // no-properties text.
        if (!pass.Found)
            appendNoProperties();
    }

    run.lines.append(QString());
    appendFileTimes(FileName, run);
    run.lines.append(QString());
    return true;
}

bool PropertyReport::shortcutBranch(const QString &FileName, Run &run) const
{
    const int langNum = run.langNum;
    // The shortcut's own data and file times come before its target's whole report, which is
    // appended to the same lines.
    const TLinkFileInfo link = GetLinkFileInfo(FileName);
    const QString target = RunTime::trim(link.Filename);

    run.lines.append(text(langNum, u"【リンク先】", "【Link destination】"));
    run.lines.append(QStringLiteral("  Filename =") + target);
    run.lines.append(QStringLiteral("  WorkDir =") + RunTime::trim(link.WorkDir));
    run.lines.append(QStringLiteral("  Arguments =") + RunTime::trim(link.Arguments));
    run.lines.append(QStringLiteral("  HotKey =") + QString::number(link.Hotkey));
    run.lines.append(QStringLiteral("  ShowCmd =") + QString::number(link.ShowCmd));
    run.lines.append(QString());
    appendFileTimes(FileName, run);
    run.lines.append(QString());
    run.lines.append(
        text(langNum, u"※リンク先ファイルのプロパティ", "※Link destination file properties"));

    // A shortcut may lead back to one being followed (itself, or a ring of
    // shortcuts); following it again would never end.
    run.shortcutsFollowed.append(QFileInfo(FileName).canonicalFilePath());
    if (asciiUpper(nameExtension(target)) == QLatin1String(".LNK")) {
        const QString canonicalTarget = QFileInfo(target).canonicalFilePath();
        // A.lnk to B.lnk to A.lnk: at B the list holds A and B and the target is A, so the chain
        // stops. An empty canonical path (a target that cannot be resolved) skips this check.
        if (!canonicalTarget.isEmpty() && run.shortcutsFollowed.contains(canonicalTarget)) {
            run.lines.append(
                text(langNum, u"  ショートカットが循環しているため、リンク先をたどりません",
                     "  The shortcuts form a loop; the link destination is not followed"));
            return true;
        }
        // With 16 shortcuts already followed, a seventeenth is not followed.
        if (run.shortcutsFollowed.size() >= MaxShortcutChain) {
            run.lines.append(
                text(langNum, u"  ショートカットの連鎖が長すぎるため、リンク先をたどりません",
                     "  The chain of shortcuts is too long; the link destination is not followed"));
            return true;
        }
    }
    // Recurses with the same Run; a target that is not a .LNK cannot come back here, so only
    // shortcut targets are checked above.
    return report(target, run);
}

void PropertyReport::appendFileTimes(const QString &path, Run &run) const
{
    const int langNum = run.langNum;
    run.lines.append(text(langNum, u"【ファイル】", "【File】"));
    const auto timeLine = [&](const char16_t *japanese, const char *english,
                              FileTimeSource::Kind kind) {
        const QString label = text(langNum, japanese, english);
        // Read before appending: a failed read ends the report after the lines already there.
        const QDateTime time = m_times.fileTime(path, kind);
        run.lines.append(label + time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    };
    timeLine(u"  作成日時：", "  Creation：", FileTimeSource::Creation);
    timeLine(u"  最終アクセス日時：", "  Last access：", FileTimeSource::LastAccess);
    timeLine(u"  更新日時：", "  Update：", FileTimeSource::LastWrite);
}
