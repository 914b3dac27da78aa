#include "properties/core/OfficeReader.h"

#include "properties/core/OfficeDocumentProperties.h"
#include "platform/PathText.h"

OfficeReader::OfficeReader(Kind kind, std::optional<QLocale> locale)
    : m_kind(kind)
    , m_locale(std::move(locale))
{}

void OfficeReader::read(ReportPass &pass)
{
    pass.NotDoc = false;
    pass.Opened = false;

    const QString extension = asciiUpper(nameExtension(pass.FileName));
    const bool openDocument = (m_kind == Spreadsheet && extension == QLatin1String(".ODS"))
        || (m_kind == TextDocument && extension == QLatin1String(".ODT"));
    if (!openDocument) {
        const OfficeDocumentRead read = readOfficeDocumentProperties(
            pass.FileName, m_locale.value_or(QLocale::system()), pass.values);
        pass.Opened = read == OfficeDocumentRead::Opened;
        // No other reader would do better with it.
        if (read == OfficeDocumentRead::TooLarge) {
            pass.TooLarge = true;
            return;
        }
    }

    if (!pass.Opened && m_kind != Presentation && m_openOffice)
        m_openOffice->read(pass);
}
