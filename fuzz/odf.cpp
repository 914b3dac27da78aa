// OpenDocument files as the property window reads them.

#include "DocumentReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::reportDocument(QStringLiteral("fuzz.odt"), fuzz::bytes(data, size));
    return 0;
}
