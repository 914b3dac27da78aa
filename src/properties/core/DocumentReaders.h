#pragma once

#include "platform/Clock.h"
#include "properties/core/OdfMetaReader.h"
#include "properties/core/OfficeReader.h"
#include "properties/core/PropertySetReader.h"

class PropertyReport;

// The in-process readers of office documents, OpenDocument files and
// property sets, wired to their routes as the property window reads files:
// spreadsheets and text documents that cannot be opened go on to the
// OpenDocument reader. They keep no state between reports, so one set serves
// every report that uses it.
class DocumentReaders
{
public:
    // The clock is kept by reference; it gives the offset of stored file times.
    explicit DocumentReaders(const Clock &clock);

    DocumentReaders(const DocumentReaders &) = delete;
    DocumentReaders &operator=(const DocumentReaders &) = delete;

    // Sets the spreadsheet, text document, presentation and property-set routes.
    void install(PropertyReport &report);

private:
    OdfMetaReader m_openDocument;
    OfficeReader m_spreadsheet{OfficeReader::Spreadsheet};
    OfficeReader m_textDocument{OfficeReader::TextDocument};
    OfficeReader m_presentation{OfficeReader::Presentation};
    PropertySetReader m_propertySets;
};
