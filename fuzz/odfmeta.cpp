// An OpenDocument meta.xml as its reader takes it, without the package
// around it, so that mutations reach the XML itself.

#include "FuzzInput.h"

#include "properties/core/OdfMeta.h"
#include "properties/core/PlainXmlPart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml = fuzz::bytes(data, size);
    ReportValues values;
    if (readOdfMeta(xml, values)) {
        // A value is never longer than the part it came from.
        fuzz::require(values.TitleStr.size() <= xml.size() && values.tagStr.size() <= xml.size(),
                      "values fit in their part");
    }
    return 0;
}
