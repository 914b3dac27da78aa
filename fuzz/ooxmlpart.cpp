// An office package's core.xml and app.xml as their reader takes them,
// without the package around them, so that mutations reach the XML itself.

#include "FuzzInput.h"

#include "properties/core/OfficeDocumentProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml = fuzz::bytes(data, size);
    for (const PackagePart part : {PackagePart::Core, PackagePart::App}) {
        ReportValues values;
        readPackagePart(part, xml, QLocale::c(), values);
        fuzz::require(values.TitleStr.size() <= xml.size() && values.kaisyaStr.size() <= xml.size(),
                      "values fit in their part");
    }
    return 0;
}
