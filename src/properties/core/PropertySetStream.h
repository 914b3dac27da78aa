#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUuid>

#include <optional>
#include <stdexcept>
#include <vector>

// A property-set stream or one of its values could not be read: a damaged
// or truncated stream, or a value of a kind its reader does not take.
class PropertySetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One stored value, decoded far enough to be turned into text or a number.
struct PropertyValue
{
    enum Kind {
        Empty,   // no value (empty or null kind)
        Integer, // a whole number of 1 to 8 bytes
        Boolean,
        Text,     // 8-bit text in the set's code page, or UTF-16 text
        FileTime, // 100-nanosecond intervals since 1601-01-01 UTC
        Other,    // a kind nothing here reads (floating point, vectors ...)
    };

    Kind kind = Empty;
    quint16 type = 0;      // the stored variant type
    int integerBytes = 0;  // Integer: its stored width
    bool isSigned = false; // Integer: a signed kind
    qint64 integer = 0;    // Integer (sign- or zero-extended), Boolean (0 or 1)
    quint64 fileTime = 0;
    QString text;
};

// One section of a property set: the properties of one format identifier.
// Values are decoded when asked for, each checked against the section's bounds.
class PropertySection
{
public:
    PropertySection(const QByteArray &bytes, const QUuid &formatId); // throws PropertySetError

    QUuid formatId() const { return m_formatId; }
    // The code page of the section's 8-bit texts; UTF-8 when the section names none.
    quint16 codePage() const { return m_codePage; }

    // Nothing when the section does not hold the property. Throws
    // PropertySetError when the stored value runs outside the section.
    std::optional<PropertyValue> value(quint32 id) const;

    // Typed reads: an absent or empty property gives an empty text, 0 or the
    // zero file time; a value of a kind the read does not take throws
    // PropertySetError.
    QString text(quint32 id) const;     // any text kind
    quint32 cardinal(quint32 id) const; // integer kinds up to 32 bits, as unsigned
    quint16 word(quint32 id) const;     // integer kinds up to 16 bits, as unsigned
    quint64 fileTime(quint32 id) const; // file times only

private:
    QByteArray m_bytes; // the section, from its size field on
    QUuid m_formatId;
    QHash<quint32, quint32> m_offsets; // property id -> offset within the section
    quint16 m_codePage = 65001;
};

// A whole property-set stream: its header and the sections it holds.
class PropertySetStream
{
public:
    explicit PropertySetStream(const QByteArray &bytes); // throws PropertySetError

    // The section of that format identifier, or nullptr.
    const PropertySection *section(const QUuid &formatId) const;

private:
    std::vector<PropertySection> m_sections;
};

// A format identifier as a property-set stream stores it (a GUID with its
// first three fields little endian), and back.
QUuid formatIdFromBytes(const char *sixteenBytes);
QByteArray formatIdBytes(const QUuid &formatId);

// The name of the compound-file stream that holds the property set of that
// format identifier: the two well-known names, else "\005" and 26 characters
// that spell the identifier's 128 bits five at a time.
QString propertySetStreamName(const QUuid &formatId);
