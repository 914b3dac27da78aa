#pragma once

#include "properties/core/FileTimes.h"
#include "properties/core/ReportPass.h"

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
        QStringList lines;
        // False when the report ended early (a file time that could not be
        // read, a reader's error, a reader that ended it): the counter field
        // then keeps its old value.
        bool complete = true;
    };

    // Shortcuts followed within one report, at most; a longer chain is not followed further.
    static constexpr int MaxShortcutChain = 16;
    // The longest line a report holds: each line carries at most one value
    // taken from the file, and real values are far shorter. A longer line is
    // cut there and ends in CutMark, so the window never has to lay out a
    // line of millions of characters.
    static constexpr qsizetype MaxLineChars = 64 * 1024;
    static constexpr char16_t CutMark = u'…';

    explicit PropertyReport(const FileTimeSource &times);

    // The reader is not owned; nullptr leaves the route untaken.
    void setReader(Route route, ReportReader *reader);
    // Whether the outside PDF tool is there; without it a PDF file gets the
    // description block with every value empty.
    void setPdfInfoExists(bool exists) { m_pdfInfoExists = exists; }

    // Never throws: an error ends the report with a line that says what went
    // wrong. No line is longer than MaxLineChars and its mark.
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
