// The PDF information tool's output lines, as UTF-8 or as raw UTF-16 (which
// may hold lone surrogates), read into the report values.

#include "FuzzInput.h"

#include "platform/RunTime.h"
#include "properties/core/PdfInfoLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const bool utf16 = !input.isEmpty() && (input.at(0) & 1);
    const QString text = utf16
        ? QString(reinterpret_cast<const QChar *>(input.constData() + 1), (input.size() - 1) / 2)
        : QString::fromUtf8(input);
    const QDate today(2024, 5, 1);
    ReportValues values;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        readPdfInfoLine(values, line, today);
        pdfInfoDate(line, today);
        fuzz::require(RunTime::shortDateFormat() == QLatin1String("yyyy/mm/dd hh:nn:ss"),
                      "a date line leaves the report's date format");
    }
    return 0;
}
