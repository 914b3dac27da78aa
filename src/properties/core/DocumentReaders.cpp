#include "properties/core/DocumentReaders.h"

#include "properties/core/PropertyReport.h"

DocumentReaders::DocumentReaders(const Clock &clock)
    : m_propertySets(clock)
{
    m_spreadsheet.setOpenOfficeReader(&m_openDocument);
    m_textDocument.setOpenOfficeReader(&m_openDocument);
}

void DocumentReaders::install(PropertyReport &report)
{
    report.setReader(PropertyReport::SpreadsheetRoute, &m_spreadsheet);
    report.setReader(PropertyReport::TextDocumentRoute, &m_textDocument);
    report.setReader(PropertyReport::PresentationRoute, &m_presentation);
    report.setReader(PropertyReport::PropertySetRoute, &m_propertySets);
}
