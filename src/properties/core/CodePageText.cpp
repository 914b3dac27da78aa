#include "properties/core/CodePageText.h"

#include <QtEndian>

#include <cerrno>
#include <iconv.h>

namespace {

constexpr quint16 Utf16LittleEndian = 1200;
constexpr quint16 Utf16BigEndian = 1201;
constexpr quint16 Utf8 = 65001;

QString fromUtf16(const QByteArray &bytes, bool bigEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto *unit = reinterpret_cast<const uchar *>(bytes.constData() + i);
        text.append(
            QChar(bigEndian ? qFromBigEndian<quint16>(unit) : qFromLittleEndian<quint16>(unit)));
    }
    return text;
}

QString throughIconv(const QByteArray &bytes, quint16 codePage)
{
    const QByteArray name = "CP" + QByteArray::number(codePage);
    const iconv_t converter = iconv_open("UTF-16LE", name.constData());
    if (converter == iconv_t(-1))
        return QString::fromLatin1(bytes);

    QByteArray output;
    char buffer[1024];
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        output.append(buffer, qsizetype(sizeof buffer - outLeft));
        if (result != size_t(-1) || error == E2BIG)
            continue;
        // EILSEQ or an incomplete sequence at the end: one replacement, one byte on.
        output.append("\xFD\xFF", 2);
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    return fromUtf16(output, false);
}

} // namespace

QString decodeCodePage(const QByteArray &bytes, quint16 codePage)
{
    switch (codePage) {
    case Utf16LittleEndian:
        return fromUtf16(bytes, false);
    case Utf16BigEndian:
        return fromUtf16(bytes, true);
    case Utf8:
        return QString::fromUtf8(bytes);
    default:
        return throughIconv(bytes, codePage);
    }
}
