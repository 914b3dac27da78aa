// Office documents as the property window reads them: the package, else the
// compound file, else the OpenDocument fallback.

#include "DocumentReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::reportDocument(QStringLiteral("fuzz.docx"), fuzz::bytes(data, size));
    return 0;
}
