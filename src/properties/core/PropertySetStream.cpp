/*
 * Decodes property-set streams. A PropertySetStream checks the stream header and section table,
 * then copies each section's bytes into a PropertySection. That section indexes property ids to
 * offsets and decodes a value only when value() or a typed read asks for it. All reads go through
 * the bounds-checked Bytes reader, and every damage is reported by throwing PropertySetError
 * through damaged(), so a caller gets either a whole result or an exception. A section reads its
 * code page in its constructor, after its whole offset table is built, and uses it for its 8-bit
 * texts.
 */
#include "properties/core/PropertySetStream.h"

#include "properties/core/CodePageText.h"

#include <QtEndian>

namespace {

// Variant types of stored values.
enum : quint16 {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_FILETIME = 64,
};

constexpr quint32 CodePagePropertyId = 1;
constexpr quint16 Utf16CodePage = 1200;
constexpr quint16 ByteOrderMark = 0xFFFE;
constexpr qsizetype StreamHeaderSize = 28; // byte order, version, system, class id, section count
constexpr qsizetype SectionEntrySize = 20; // format id, offset

// Every failure in this file ends here; the exception leaves whichever constructor or read was
// running, so no half-built section or stream is kept.
[[noreturn]] void damaged(const char *what)
{
    throw PropertySetError(what);
}

// Bounds-checked little-endian reads from one block of bytes.
class Bytes
{
public:
    // Holds only a reference: the QByteArray must outlive the reader, as it does here, where each
    // reader lives inside one function over a parameter or member.
    explicit Bytes(const QByteArray &bytes)
        : m_bytes(bytes)
    {}

    qsizetype size() const { return m_bytes.size(); }

    void need(quint64 offset, quint64 count) const
    {
        // Comparing count with the room left after offset, rather than offset + count with the
        // size, keeps huge 64-bit values from wrapping; offset is checked first so the subtraction
        // cannot go below zero. For a 10-byte block, need(8, 2) passes and need(8, 3) throws.
        if (offset > quint64(m_bytes.size()) || count > quint64(m_bytes.size()) - offset)
            damaged("property set value runs past its end");
    }
    quint16 u16(quint64 offset) const
    {
        need(offset, 2);
        return qFromLittleEndian<quint16>(at(offset));
    }
    quint32 u32(quint64 offset) const
    {
        need(offset, 4);
        return qFromLittleEndian<quint32>(at(offset));
    }
    quint64 u64(quint64 offset) const
    {
        need(offset, 8);
        return qFromLittleEndian<quint64>(at(offset));
    }
    QByteArray mid(quint64 offset, quint64 count) const
    {
        need(offset, count);
        return m_bytes.mid(qsizetype(offset), qsizetype(count));
    }
    // Unchecked: callers call need() first, as u16, u32, u64 and integerValue's one-byte case do.
    const char *at(quint64 offset) const { return m_bytes.constData() + offset; }

private:
    const QByteArray &m_bytes;
};

// The stored text without the NULs that end it: its terminator, and any
// padding the writer counted in. A NUL inside is part of the text.
QByteArray withoutTerminator(const QByteArray &bytes, int unitSize)
{
    // A trailing partial unit is dropped first, so five bytes read as two-byte units keep four.
    qsizetype end = bytes.size() - bytes.size() % unitSize;
    const auto isNul = [&](qsizetype unitEnd) {
        for (int k = 1; k <= unitSize; ++k) {
            if (bytes.at(unitEnd - k) != 0)
                return false;
        }
        return true;
    };
    // For two-byte units, a\0\0\0 loses its last unit and then stops at a\0, because not all of
    // that unit's bytes are zero; the UTF-16 'a' is kept.
    while (end >= unitSize && isNul(end))
        end -= unitSize;
    return bytes.left(end);
}

PropertyValue integerValue(quint16 type, int bytes, bool isSigned, const Bytes &data, quint64 at)
{
    PropertyValue value;
    value.kind = PropertyValue::Integer;
    value.type = type;
    value.integerBytes = bytes;
    value.isSigned = isSigned;
    // Values narrower than eight bytes are sign- or zero-extended into qint64 by isSigned, so a
    // one-byte 0xFF gives -1 when signed and 255 when not.
    switch (bytes) {
    case 1: {
        data.need(at, 1);
        const quint8 raw = quint8(*data.at(at));
        value.integer = isSigned ? qint64(qint8(raw)) : qint64(raw);
        break;
    }
    case 2: {
        const quint16 raw = data.u16(at);
        value.integer = isSigned ? qint64(qint16(raw)) : qint64(raw);
        break;
    }
    case 4: {
        const quint32 raw = data.u32(at);
        value.integer = isSigned ? qint64(qint32(raw)) : qint64(raw);
        break;
    }
    // Eight-byte values keep their bit pattern; isSigned is recorded but changes nothing here.
    default:
        value.integer = qint64(data.u64(at));
        break;
    }
    return value;
}

} // namespace

QUuid formatIdFromBytes(const char *b)
{
    const auto *u = reinterpret_cast<const uchar *>(b);
    // Only the first three fields are read as little endian; the last eight bytes go into the GUID
    // in stored order.
    return QUuid(qFromLittleEndian<quint32>(u), qFromLittleEndian<quint16>(u + 4),
                 qFromLittleEndian<quint16>(u + 6), u[8], u[9], u[10], u[11], u[12], u[13], u[14],
                 u[15]);
}

QByteArray formatIdBytes(const QUuid &id)
{
    QByteArray bytes(16, '\0');
    auto *u = reinterpret_cast<uchar *>(bytes.data());
    qToLittleEndian<quint32>(id.data1, u);
    qToLittleEndian<quint16>(id.data2, u + 4);
    qToLittleEndian<quint16>(id.data3, u + 6);
    for (int i = 0; i < 8; ++i)
        u[8 + i] = id.data4[i];
    return bytes;
}

QString propertySetStreamName(const QUuid &formatId)
{
    static const QUuid Summary(QStringLiteral("{F29F85E0-4FF9-1068-AB91-08002B27B3D9}"));
    static const QUuid DocumentSummary(QStringLiteral("{D5CDD502-2E9C-101B-9397-08002B2CF9AE}"));
    // The two fixed names and every generated one start with this character.
    const QChar marker(5);
    if (formatId == Summary)
        return marker + QStringLiteral("SummaryInformation");
    if (formatId == DocumentSummary)
        return marker + QStringLiteral("DocumentSummaryInformation");

    // The 128 bits as stored, lowest bit of the first byte first, padded with
    // two zero bits to 130 and cut into 26 groups of five, each group's first
    // bit its lowest.
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz012345";
    const QByteArray bytes = formatIdBytes(formatId);
    // Bit n counts from the least significant bit of byte n / 8; positions 128 and 129 are the two
    // padding zeros.
    const auto bit = [&bytes](int n) {
        return n < 128 ? (quint8(bytes.at(n / 8)) >> (n % 8)) & 1 : 0;
    };
    QString name = marker;
    // Group g takes bits 5g to 5g+4, the first of them as the index's lowest bit. The last group
    // holds the top three bits of byte 15 plus two zeros, so its index is below 8 and its
    // character one of a to h.
    for (int group = 0; group < 26; ++group) {
        int index = 0;
        for (int k = 0; k < 5; ++k)
            index |= bit(group * 5 + k) << k;
        name.append(QLatin1Char(Alphabet[index]));
    }
    return name;
}

PropertySection::PropertySection(const QByteArray &bytes, const QUuid &formatId)
    : m_bytes(bytes)
    , m_formatId(formatId)
{
    const Bytes data(m_bytes);
    // The section holds its size at 0 and its property count at 4, with the id/offset pairs from
    // byte 8 on. A 24-byte section thus fits at most two properties (2 * 8 + 8 = 24), while three
    // would need 32.
    const quint32 count = data.u32(4);
    // Each property needs at least its id/offset pair and a type field.
    if (quint64(count) * 8 + 8 > quint64(data.size()))
        damaged("property set section holds more properties than it has room for");
    m_offsets.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        // Entry i sits at 8 + 8i: its id, then its offset from the section's start.
        const quint32 id = data.u32(8 + quint64(i) * 8);
        const quint32 offset = data.u32(12 + quint64(i) * 8);
        // An offset below 8 would point into the section's size and count, and a value needs four
        // bytes for its type and padding.
        if (offset < 8 || quint64(offset) + 4 > quint64(data.size()))
            damaged("property offset outside its section");
        // The first entry of an id counts; later ones are ignored.
        if (!m_offsets.contains(id))
            m_offsets.insert(id, offset);
    }
    // This runs only after the whole table is built, since value() looks the id up in m_offsets;
    // an integer read does not use m_codePage. A code page of any other kind leaves the default.
    // The cast keeps the low 16 bits, so a negative signed value becomes its unsigned pattern.
    if (m_offsets.contains(CodePagePropertyId)) {
        const std::optional<PropertyValue> codePage = value(CodePagePropertyId);
        if (codePage && codePage->kind == PropertyValue::Integer)
            m_codePage = quint16(codePage->integer);
    }
}

std::optional<PropertyValue> PropertySection::value(quint32 id) const
{
    const auto found = m_offsets.constFind(id);
    if (found == m_offsets.constEnd())
        return std::nullopt;

    const Bytes data(m_bytes);
    const quint64 at = *found;
    // Only the type's two bytes are checked here; each case then checks its own body, so a value
    // whose type fits but whose body runs past the section still throws.
    const quint16 type = data.u16(at);
    const quint64 body = at + 4; // type and two bytes of padding

    PropertyValue value;
    value.type = type;
    switch (type) {
    case VT_EMPTY:
    case VT_NULL:
        // The kind stays Empty, which the typed reads treat like an absent property.
        return value;
    case VT_I1:
        return integerValue(type, 1, true, data, body);
    case VT_UI1:
        return integerValue(type, 1, false, data, body);
    case VT_I2:
        return integerValue(type, 2, true, data, body);
    case VT_UI2:
        return integerValue(type, 2, false, data, body);
    case VT_I4:
    case VT_INT:
        return integerValue(type, 4, true, data, body);
    case VT_UI4:
    case VT_UINT:
        return integerValue(type, 4, false, data, body);
    case VT_I8:
        return integerValue(type, 8, true, data, body);
    case VT_UI8:
        return integerValue(type, 8, false, data, body);
    // Any nonzero 16-bit value counts as true.
    case VT_BOOL:
        value.kind = PropertyValue::Boolean;
        value.integer = data.u16(body) != 0 ? 1 : 0;
        return value;
    case VT_LPSTR:
    case VT_BSTR: {
        // The size counts bytes, not characters.
        const quint32 size = data.u32(body);
        const QByteArray stored = data.mid(body + 4, size);
        value.kind = PropertyValue::Text;
        // Under the UTF-16 code page these texts are stored in two-byte units, so their terminator
        // is stripped two bytes at a time.
        if (m_codePage == Utf16CodePage)
            value.text = decodeCodePage(withoutTerminator(stored, 2), m_codePage);
        else
            value.text = decodeCodePage(withoutTerminator(stored, 1), m_codePage);
        return value;
    }
    case VT_LPWSTR: {
        // Here the count is of two-byte characters, so 3 characters read 6 bytes. They are decoded
        // as UTF-16 whatever the section's code page.
        const quint32 characters = data.u32(body);
        const QByteArray stored = data.mid(body + 4, quint64(characters) * 2);
        value.kind = PropertyValue::Text;
        value.text = decodeCodePage(withoutTerminator(stored, 2), Utf16CodePage);
        return value;
    }
    case VT_FILETIME:
        value.kind = PropertyValue::FileTime;
        value.fileTime = data.u64(body);
        return value;
    // An unknown type is no error here; only the typed reads reject it.
    default:
        value.kind = PropertyValue::Other;
        return value;
    }
}

QString PropertySection::text(quint32 id) const
{
    const std::optional<PropertyValue> v = value(id);
    if (!v || v->kind == PropertyValue::Empty)
        return {};
    // Only VT_LPSTR, VT_BSTR and VT_LPWSTR values get the Text kind, so every other stored type
    // throws here.
    if (v->kind != PropertyValue::Text)
        damaged("property is no text");
    return v->text;
}

quint32 PropertySection::cardinal(quint32 id) const
{
    const std::optional<PropertyValue> v = value(id);
    if (!v || v->kind == PropertyValue::Empty)
        return 0;
    // Integer kinds of up to four bytes pass. A negative signed value keeps its 32-bit pattern, so
    // a VT_I2 of -2 reads 0xFFFFFFFE.
    if (v->kind != PropertyValue::Integer || v->integerBytes > 4)
        damaged("property is no 32-bit number");
    return quint32(v->integer);
}

quint16 PropertySection::word(quint32 id) const
{
    const std::optional<PropertyValue> v = value(id);
    if (!v || v->kind == PropertyValue::Empty)
        return 0;
    // Only one- and two-byte integers pass; a VT_I4 throws even when its value would fit in 16
    // bits.
    if (v->kind != PropertyValue::Integer || v->integerBytes > 2)
        damaged("property is no 16-bit number");
    return quint16(v->integer);
}

quint64 PropertySection::fileTime(quint32 id) const
{
    const std::optional<PropertyValue> v = value(id);
    if (!v || v->kind == PropertyValue::Empty)
        return 0;
    if (v->kind != PropertyValue::FileTime)
        damaged("property is no file time");
    return v->fileTime;
}

PropertySetStream::PropertySetStream(const QByteArray &bytes)
{
    const Bytes data(bytes);
    // The header is 28 bytes, with the byte-order mark at 0 and the section count at 24; only the
    // mark stored as FE FF is accepted.
    if (data.size() < StreamHeaderSize || data.u16(0) != ByteOrderMark)
        damaged("no property set stream");
    const quint32 count = data.u32(24);
    // A stream with no sections, or whose 20-byte entries would not fit after the header, is
    // refused. Three sections need 28 + 60 = 88 bytes.
    if (count == 0 || quint64(count) * SectionEntrySize + StreamHeaderSize > quint64(data.size()))
        damaged("property set stream section count out of range");
    m_sections.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const quint64 entry = StreamHeaderSize + quint64(i) * SectionEntrySize;
        // Each entry is a 16-byte format identifier and then a four-byte offset from the stream's
        // start.
        data.need(entry, SectionEntrySize);
        const QUuid formatId = formatIdFromBytes(data.at(entry));
        const quint32 offset = data.u32(entry + 16);
        // The section's first field is its size, which must cover at least the size and count
        // fields; mid then throws if the section runs past the stream.
        const quint32 size = data.u32(offset);
        if (size < 8)
            damaged("property set section too small");
        // Each section keeps its bytes in a QByteArray of its own, so the stream's input need not
        // outlive it.
        m_sections.emplace_back(data.mid(offset, size), formatId);
    }
}

const PropertySection *PropertySetStream::section(const QUuid &formatId) const
{
    // Sections are searched in stream order, so when two share a format identifier the first is
    // returned.
    for (const PropertySection &section : m_sections) {
        if (section.formatId() == formatId)
            return &section;
    }
    return nullptr;
}
