#pragma once

#include "platform/PathText.h"
#include "properties/core/FileTimes.h"
#include "properties/core/ReportPass.h"

#include <QMap>
#include <QStringList>

#include <array>

// Builds the property report of one file as a list of memo lines: the header,
// what the reader for the file's kind found, for a shortcut its own data and
// the whole report of its target, and the file times. The window only
// appends the lines.
//
// Each kind of file is routed to its reader. A route without a reader is not
// taken, so such a file goes the property-set way and, with no property-set
// reader either, gets the no-properties text.
class PropertyReport
{
public:
    enum Route {
        PdfRoute,          // .PDF
        SpreadsheetRoute,  // .ODS .XLSX .XLS .XLSM
        TextDocumentRoute, // .ODT .DOCX .DOC .DOCM
        PresentationRoute, // .PPTX .PPTM
        PropertySetRoute,  // any file no document reader took
        RouteCount
    };

    struct Result
    {
        // As shown: every name and value through the report's display rule
        // (shownText), so no line holds a line break.
        QStringList lines;
        // By line: where a line shows a character by its escape. A copy of
        // the line gives the character itself.
        QMap<qsizetype, QList<ShownEscape>> escapes;
        // False when the report ended early (a file time that could not be
        // read, a reader's error, a reader that ended it): the counter field
        // then keeps its old value.
        bool complete = true;
    };

    // Shortcuts followed within one report, at most; a longer chain is not followed further.
    static constexpr int MaxShortcutChain = 16;
    // What a line may cost the window to lay out. Each line carries at most
    // one value taken from the file, and no real property comes near this
    // length; a longer line is cut there and ends in CutMark. A character
    // (a letter with the marks that combine with it) costs far more to lay
    // out than its length says: one of thousands of marks holds the window
    // for seconds, while real text stacks a few. A longer character keeps
    // its first MaxCharacterUnits code units and is followed by CutMark.
    static constexpr qsizetype MaxLineChars = 4 * 1024;
    static constexpr qsizetype MaxCharacterUnits = 32;
    static constexpr char16_t CutMark = u'…';

    explicit PropertyReport(const FileTimeSource &times);

    // The reader is not owned; nullptr leaves the route untaken.
    void setReader(Route route, ReportReader *reader);
    // Whether the outside PDF tool is there; without it a PDF file gets the
    // description block with every value empty.
    void setPdfInfoExists(bool exists) { m_pdfInfoExists = exists; }

    // Never throws: an error ends the report with a line that says what went
    // wrong. Each line is shown by the display rule and then cut as told above.
    Result build(const QString &FileName, int langNum) const;

private:
    struct Run;

    bool report(const QString &FileName, Run &run) const;
    bool shortcutBranch(const QString &FileName, Run &run) const;
    void appendFileTimes(const QString &path, Run &run) const;

    const FileTimeSource &m_times;
    std::array<ReportReader *, RouteCount> m_readers{};
    bool m_pdfInfoExists = false;
};
