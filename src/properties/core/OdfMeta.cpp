#include "properties/core/OdfMeta.h"

#include "properties/core/PlainXmlPart.h"
#include "properties/core/XmlElementText.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <optional>

namespace {

const QString OfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString MetaNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
const QString DcNs = QStringLiteral("http://purl.org/dc/elements/1.1/");

// The statistics attributes with the names the office suite gives them, in its order.
const std::pair<const char *, const char *> Statistics[] = {
    {"page-count", "PageCount"},
    {"table-count", "TableCount"},
    {"draw-count", "DrawCount"},
    {"image-count", "ImageCount"},
    {"object-count", "ObjectCount"},
    {"ole-object-count", "OLEObjectCount"},
    {"paragraph-count", "ParagraphCount"},
    {"word-count", "WordCount"},
    {"character-count", "CharacterCount"},
    {"row-count", "RowCount"},
    {"frame-count", "FrameCount"},
    {"sentence-count", "SentenceCount"},
    {"syllable-count", "SyllableCount"},
    {"non-whitespace-character-count", "NonWhitespaceCharacterCount"},
    {"cell-count", "CellCount"},
};

std::optional<int> count(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// An xs:dateTime (or a bare date) written as "yyyy/mm/dd hh:nn:ss" with the
// fields as stored: no time-zone conversion.
QString odfDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4,6})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2}):(\\d{2})(?:[.,]\\d+)?)?(?:Z|[+-]\\d{2}:\\d{2})?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return QString();
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    const int hours = match.captured(4).toInt();
    const int minutes = match.captured(5).toInt();
    const int seconds = match.captured(6).toInt();
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hours, minutes, seconds))
        return QString();
    return QString::asprintf("%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hours, minutes,
                             seconds);
}

QString statisticsText(const QXmlStreamAttributes &attributes)
{
    QStringList parts;
    for (const auto &[attribute, name] : Statistics) {
        const QStringView value = attributes.value(MetaNs, QLatin1String(attribute));
        if (value.isNull())
            continue;
        if (const std::optional<int> number = count(value.toString()))
            parts.append(QLatin1String(name) + QLatin1Char('=') + QString::number(*number));
    }
    return parts.join(QLatin1Char(','));
}

// One value of each kind: the first element of a kind counts.
struct MetaFields
{
    std::optional<QString> title, subject, initialCreator, description, creator;
    std::optional<QString> creationDate, generator, statistics, editingCycles, date;
    QStringList keywords;
};

void setOnce(std::optional<QString> &field, const QString &value)
{
    if (!field)
        field = value;
}

void readMetaChild(QXmlStreamReader &xml, MetaFields &fields)
{
    const QStringView ns = xml.namespaceUri();
    const QStringView name = xml.name();
    const auto text = [&xml] { return boundedElementText(xml); };
    if (ns == DcNs) {
        if (name == u"title")
            setOnce(fields.title, text());
        else if (name == u"subject")
            setOnce(fields.subject, text());
        else if (name == u"description")
            setOnce(fields.description, text());
        else if (name == u"creator")
            setOnce(fields.creator, text());
        else if (name == u"date")
            setOnce(fields.date, text());
        else
            xml.skipCurrentElement();
    } else if (ns == MetaNs) {
        if (name == u"initial-creator") {
            setOnce(fields.initialCreator, text());
        } else if (name == u"keyword") {
            fields.keywords.append(text());
        } else if (name == u"keywords") {
            // Older files put the keywords into one container element.
            while (xml.readNextStartElement()) {
                if (xml.namespaceUri() == MetaNs && xml.name() == u"keyword")
                    fields.keywords.append(text());
                else
                    xml.skipCurrentElement();
            }
        } else if (name == u"creation-date") {
            setOnce(fields.creationDate, text());
        } else if (name == u"generator") {
            setOnce(fields.generator, text());
        } else if (name == u"document-statistic") {
            setOnce(fields.statistics, statisticsText(xml.attributes()));
            xml.skipCurrentElement();
        } else if (name == u"editing-cycles") {
            setOnce(fields.editingCycles, text());
        } else {
            xml.skipCurrentElement();
        }
    } else {
        xml.skipCurrentElement();
    }
}

} // namespace

bool readOdfMeta(const QByteArray &bytes, ReportValues &values)
{
    if (!bytes.isEmpty() && !isPlainXmlPart(bytes))
        return false;
    QXmlStreamReader xml(bytes);
    MetaFields fields;
    while (!bytes.isEmpty() && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.namespaceUri() == OfficeNs && xml.name() == u"meta") {
            while (xml.readNextStartElement())
                readMetaChild(xml, fields);
        }
    }
    if (!bytes.isEmpty() && xml.hasError())
        return false;

    values.TitleStr = fields.title.value_or(QString());
    values.hyoudaiStr = fields.subject.value_or(QString());
    values.sakuseisyaStr = fields.initialCreator.value_or(QString());
    values.commentStr = fields.description.value_or(QString());
    values.tagStr = fields.keywords.join(QLatin1Char(','));
    values.zenkaihozonsyaStr = fields.creator.value_or(QString());
    values.contentssakuseidateStr = odfDate(fields.creationDate.value_or(QString()));
    values.programumeiStr = fields.generator.value_or(QString());
    values.bunruikoumokuStr = fields.statistics.value_or(QString());
    values.kaiteibangouStr =
        QString::number(count(fields.editingCycles.value_or(QString())).value_or(0));
    values.zenkaihozondateStr = odfDate(fields.date.value_or(QString()));
    return true;
}
