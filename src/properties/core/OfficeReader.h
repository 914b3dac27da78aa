#pragma once

#include "properties/core/ReportPass.h"

#include <QLocale>

#include <optional>

// The reader of spreadsheets, text documents or presentations: it opens the
// document in process, as the owning office application would, and fills the
// report values from its built-in properties. A spreadsheet or text document
// that cannot be opened, and every OpenDocument file of the kind (.ODS, .ODT),
// goes on to the OpenOffice reader of the kind when one is set. A compound
// file too large to be read is marked so in the pass and goes nowhere else.
// Nothing is printed here and nothing fails: what cannot be read stays empty.
class OfficeReader : public ReportReader
{
public:
    enum Kind { Spreadsheet, TextDocument, Presentation };

    // The locale writes the dates; without one, the user's locale at the time of each report.
    explicit OfficeReader(Kind kind, std::optional<QLocale> locale = std::nullopt);

    // Not owned; nullptr when there is none. Presentations never go on to it.
    void setOpenOfficeReader(ReportReader *reader) { m_openOffice = reader; }

    void read(ReportPass &pass) override;

private:
    Kind m_kind;
    std::optional<QLocale> m_locale;
    ReportReader *m_openOffice = nullptr;
};
