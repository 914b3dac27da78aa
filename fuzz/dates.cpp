// The date routines with a fuzzed pattern, short date format, text and time.

#include "FuzzInput.h"

#include "platform/RunTime.h"

#include <QtEndian>

namespace {

template<typename Call> void tryConvert(Call call)
{
    try {
        call();
    } catch (const RunTime::ConvertError &) {}
}

// A moment between the years 1 and 9999 taken from the field's first bytes.
QDateTime moment(const QByteArray &field)
{
    QByteArray raw = field.left(8);
    raw.append(QByteArray(8 - raw.size(), '\0'));
    constexpr qint64 First = -62135596800000; // 0001-01-01
    constexpr qint64 Span = 315537897600000;  // to 9999-12-31
    const quint64 value = qFromLittleEndian<quint64>(raw.constData());
    return QDateTime::fromMSecsSinceEpoch(First + qint64(value % quint64(Span)), Qt::UTC);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> field = fuzz::fields(fuzz::bytes(data, size), 4);
    const QString pattern = QString::fromUtf8(field.at(0));
    const QString shortFormat = QString::fromUtf8(field.at(1));
    const QString text = QString::fromUtf8(field.at(2));
    const QDateTime time = moment(field.at(3));

    tryConvert([&] { RunTime::formatDateTime(pattern, time); });
    RunTime::setShortDateFormat(shortFormat);
    tryConvert([&] { RunTime::dateToStr(time); });
    tryConvert([&] { RunTime::strToDate(text, time.date()); });
    tryConvert([&] { RunTime::strToDateTime(text, time.date()); });
    return 0;
}
