#include "properties/core/OfficeDocumentProperties.h"

#include "properties/core/CompoundDirectory.h"
#include "properties/core/GsfContainer.h"
#include "properties/core/LocaleDateText.h"
#include "properties/core/PlainXmlPart.h"
#include "properties/core/PropertySetStream.h"
#include "properties/core/XmlElementText.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QXmlStreamReader>

#include <initializer_list>
#include <memory>

namespace {

// The property sets hold a few short texts; anything larger is not read.
constexpr qint64 MaxPropertySetBytes = 1024 * 1024;

using Value = QString ReportValues::*;

// An element of a package part and the report value it fills.
struct PartElement
{
    const char *namespaceUri;
    const char *name;
    Value value;
    bool isDate;
};

constexpr char DublinCore[] = "http://purl.org/dc/elements/1.1/";
constexpr char DublinCoreTerms[] = "http://purl.org/dc/terms/";
constexpr char CoreProperties[] =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
constexpr char ExtendedProperties[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
constexpr char StrictExtendedProperties[] =
    "http://purl.oclc.org/ooxml/officeDocument/extendedProperties";

const std::initializer_list<PartElement> CoreElements = {
    {DublinCore, "title", &ReportValues::TitleStr, false},
    {DublinCore, "subject", &ReportValues::hyoudaiStr, false},
    {DublinCore, "description", &ReportValues::commentStr, false},
    {DublinCore, "creator", &ReportValues::sakuseisyaStr, false},
    {CoreProperties, "lastModifiedBy", &ReportValues::zenkaihozonsyaStr, false},
    {CoreProperties, "revision", &ReportValues::kaiteibangouStr, false},
    {CoreProperties, "keywords", &ReportValues::tagStr, false},
    {CoreProperties, "category", &ReportValues::bunruikoumokuStr, false},
    {DublinCoreTerms, "created", &ReportValues::contentssakuseidateStr, true},
    {DublinCoreTerms, "modified", &ReportValues::zenkaihozondateStr, true},
};

const std::initializer_list<PartElement> AppElements = {
    {ExtendedProperties, "Application", &ReportValues::programumeiStr, false},
    {ExtendedProperties, "Company", &ReportValues::kaisyaStr, false},
    {ExtendedProperties, "Manager", &ReportValues::managerStr, false},
    {StrictExtendedProperties, "Application", &ReportValues::programumeiStr, false},
    {StrictExtendedProperties, "Company", &ReportValues::kaisyaStr, false},
    {StrictExtendedProperties, "Manager", &ReportValues::managerStr, false},
};

// A W3C date-time as the core properties write it ("2024-05-01T09:30:15Z",
// with or without fractions of a second, or a date alone).
QDateTime packageDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(trimmed, Qt::ISODate);
    return time;
}

// The elements of one part, children of its root element; nothing from a
// part that is missing, too large or damaged.
void readPart(const GsfContainer &package, const QString &partName, PackagePart part,
              const QLocale &locale, ReportValues &values)
{
    std::optional<QByteArray> bytes;
    try {
        bytes = package.read(partName, MaxXmlPartBytes);
    } catch (const ContainerReadError &) {
        return;
    }
    if (bytes)
        readPackagePart(part, *bytes, locale, values);
}

QDateTime fileTimeToUtc(quint64 fileTime)
{
    constexpr quint64 Largest = 0x7FFF'FFFF'FFFF'FFFFull;
    constexpr qint64 UnixEpochMs = 11'644'473'600'000; // 1601-01-01 to 1970-01-01
    // A zero file time is a date never set.
    if (fileTime == 0 || fileTime > Largest)
        return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(fileTime / 10'000) - UnixEpochMs, Qt::UTC);
}

// A stored value as text, the way a property object turns into text.
QString valueText(const PropertyValue &value, const QLocale &locale)
{
    switch (value.kind) {
    case PropertyValue::Text:
        return value.text;
    case PropertyValue::Integer:
        return value.isSigned || value.integerBytes < 8 ? QString::number(value.integer)
                                                        : QString::number(quint64(value.integer));
    case PropertyValue::FileTime:
        return localeDateTimeText(fileTimeToUtc(value.fileTime), locale);
    case PropertyValue::Boolean:
        return value.integer ? QStringLiteral("True") : QStringLiteral("False");
    case PropertyValue::Empty:
    case PropertyValue::Other:
        break;
    }
    return {};
}

struct SetProperty
{
    quint32 id;
    Value value;
};

// One property set of a compound file; a missing or damaged set, or a damaged
// value, leaves its values empty.
void readPropertySet(const GsfContainer &file, const char *formatIdText,
                     std::initializer_list<SetProperty> properties, const QLocale &locale,
                     ReportValues &values)
{
    const QUuid formatId(QString::fromLatin1(formatIdText));
    std::optional<QByteArray> bytes;
    std::unique_ptr<PropertySetStream> stream;
    try {
        bytes = file.read(propertySetStreamName(formatId), MaxPropertySetBytes);
        if (!bytes)
            return;
        stream = std::make_unique<PropertySetStream>(*bytes);
    } catch (const ContainerReadError &) {
        return;
    } catch (const PropertySetError &) {
        return;
    }
    const PropertySection *section = stream->section(formatId);
    if (!section)
        return;
    for (const SetProperty &property : properties) {
        try {
            if (const std::optional<PropertyValue> value = section->value(property.id))
                values.*property.value = valueText(*value, locale);
        } catch (const PropertySetError &) {}
    }
}

} // namespace

void readPackagePart(PackagePart part, const QByteArray &bytes, const QLocale &locale,
                     ReportValues &values)
{
    if (!isPlainXmlPart(bytes))
        return;
    const std::initializer_list<PartElement> elements =
        part == PackagePart::Core ? CoreElements : AppElements;
    ReportValues found = values;
    QXmlStreamReader xml(bytes);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth != 2)
            continue;
        for (const PartElement &element : elements) {
            if (xml.namespaceUri() != QLatin1String(element.namespaceUri)
                || xml.name() != QLatin1String(element.name))
                continue;
            const QString text = boundedElementText(xml);
            found.*element.value =
                element.isDate ? localeDateTimeText(packageDate(text), locale) : text;
            --depth; // the end element is read
            break;
        }
    }
    if (!xml.hasError())
        values = found;
}

OfficeDocumentRead readOfficeDocumentProperties(const QString &path, const QLocale &locale,
                                                ReportValues &values)
{
    if (const auto package = GsfContainer::open(path, GsfContainer::ZipPackage);
        package && package->contains(QStringLiteral("[Content_Types].xml"))) {
        readPart(*package, QStringLiteral("docProps/core.xml"), PackagePart::Core, locale, values);
        readPart(*package, QStringLiteral("docProps/app.xml"), PackagePart::App, locale, values);
        return OfficeDocumentRead::Opened;
    }
    if (const auto file = GsfContainer::open(path, GsfContainer::CompoundFile)) {
        readPropertySet(*file, "{F29F85E0-4FF9-1068-AB91-08002B27B3D9}",
                        {
                            {2, &ReportValues::TitleStr},
                            {3, &ReportValues::hyoudaiStr},
                            {6, &ReportValues::commentStr},
                            {4, &ReportValues::sakuseisyaStr},
                            {8, &ReportValues::zenkaihozonsyaStr},
                            {9, &ReportValues::kaiteibangouStr},
                            {5, &ReportValues::tagStr},
                            {18, &ReportValues::programumeiStr},
                            {12, &ReportValues::contentssakuseidateStr},
                            {13, &ReportValues::zenkaihozondateStr},
                        },
                        locale, values);
        readPropertySet(*file, "{D5CDD502-2E9C-101B-9397-08002B2CF9AE}",
                        {
                            {2, &ReportValues::bunruikoumokuStr},
                            {15, &ReportValues::kaisyaStr},
                            {14, &ReportValues::managerStr},
                        },
                        locale, values);
        return OfficeDocumentRead::Opened;
    }
    // Only a regular file: opening a pipe would wait for a writer.
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && compoundFileTooLarge(file)
        ? OfficeDocumentRead::TooLarge
        : OfficeDocumentRead::NotOpened;
}
