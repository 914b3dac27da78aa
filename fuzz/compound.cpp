// Compound files as the property window reads them: as a legacy office
// document, and as any other file whose property sets are read.

#include "DocumentReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = fuzz::bytes(data, size);
    fuzz::reportDocument(QStringLiteral("fuzz.xls"), content);
    fuzz::reportDocument(QStringLiteral("fuzz.msg"), content);
    return 0;
}
