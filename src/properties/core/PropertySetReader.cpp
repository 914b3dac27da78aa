/*
 * Reads the property sets of a compound file. The file is opened as a container, and the two
 * summary sets are read into the report values; if either was there, the description block
 * follows. Each other known set is then asked for in table order and prints its heading and
 * labelled lines. A set's stream is read up to MaxSetBytes and parsed, and its section is looked
 * up by the same format id. File times are converted with the machine's current UTC offset. A
 * damaged set or container ends the step quietly and keeps what was printed.
 */
#include "properties/core/PropertySetReader.h"

#include "properties/core/FileTimes.h"
#include "properties/core/GsfContainer.h"
#include "properties/core/PropertySetStream.h"

#include <QUuid>

#include <initializer_list>

namespace {

enum class ValueKind { Text, Cardinal, Word, FileTime };

// A value printed on its own line, after its label.
struct LabelledProperty
{
    const char *label;
    quint32 id;
    ValueKind kind;
};

// A value written into the report values through a pointer-to-member instead of being printed.
struct ReportProperty
{
    quint32 id;
    QString ReportValues::*value;
    ValueKind kind;
};

// A known set: its heading (none for the two that fill the report values),
// the report values it fills and the lines it prints.
struct KnownSet
{
    const char *formatId;
    const char *heading;
    // Only the two summary sets fill values; only the other sets print lines, and those without
    // lines print just their heading.
    std::initializer_list<ReportProperty> values;
    std::initializer_list<LabelledProperty> lines;
};

// Each id writes a different member, so the order of the entries changes nothing.
const KnownSet SummarySet{"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}",
                          nullptr,
                          {
                              {2, &ReportValues::TitleStr, ValueKind::Text},
                              {3, &ReportValues::hyoudaiStr, ValueKind::Text},
                              {5, &ReportValues::tagStr, ValueKind::Text},
                              {6, &ReportValues::commentStr, ValueKind::Text},
                              {4, &ReportValues::sakuseisyaStr, ValueKind::Text},
                              {8, &ReportValues::zenkaihozonsyaStr, ValueKind::Text},
                              {9, &ReportValues::kaiteibangouStr, ValueKind::Text},
                              {12, &ReportValues::contentssakuseidateStr, ValueKind::FileTime},
                              {13, &ReportValues::zenkaihozondateStr, ValueKind::FileTime},
                              {18, &ReportValues::programumeiStr, ValueKind::Text},
                          },
                          {}};

const KnownSet DocumentSummarySet{"{D5CDD502-2E9C-101B-9397-08002B2CF9AE}",
                                  nullptr,
                                  {
                                      {2, &ReportValues::bunruikoumokuStr, ValueKind::Text},
                                      {15, &ReportValues::kaisyaStr, ValueKind::Text},
                                      {14, &ReportValues::managerStr, ValueKind::Text},
                                  },
                                  {}};

// The sets after the two summaries, in the order they are asked for.
const KnownSet OtherSets[] = {
    {"{64440492-4C8B-11D1-8B70-080036B11A03}",
     "Media file",
     {},
     {
         {"  Supplier: ", 3, ValueKind::Text},
         {"  Source: ", 4, ValueKind::Text},
         {"  Sequence no: ", 5, ValueKind::Text},
         {"  Project: ", 6, ValueKind::Text},
         {"  Status: ", 7, ValueKind::Cardinal},
         {"  Owner: ", 8, ValueKind::Text},
         {"  Rating: ", 9, ValueKind::Text},
         {"  Production: ", 10, ValueKind::FileTime},
         {"  Copyright: ", 11, ValueKind::Text},
     }},
    {"{28636AA6-953D-11D2-B5D6-00C04FD918D0}", "Shell summary", {}, {}},
    {"{B725F130-47EF-101A-A5F1-02608C9EEBAC}", "Storage summary", {}, {}},
    {"{6444048F-4C8B-11D1-8B70-080036B11A03}", "Image summary", {}, {}},
    {"{9B174B33-40FF-11D2-A27E-00C04FC30871}", "Displaced summary", {}, {}},
    {"{328D8B21-7729-4BFC-954C-902B329D56B0}", "Briefcase summary", {}, {}},
    {"{9B174B34-40FF-11D2-A27E-00C04FC30871}", "Misc summary", {}, {}},
    {"{F2275480-F782-4291-BD94-F13693513AEC}", "Webview summary", {}, {}},
    {"{56A3372E-CE9C-11D2-9F0E-006097C686F6}", "Music summary", {}, {}},
    {"{AEAC19E4-89AE-4508-B9B7-BB867ABEE2ED}", "DRM summary", {}, {}},
    {"{64440491-4C8B-11D1-8B70-080036B11A03}",
     "Video summary",
     {},
     {
         {"  Stream name: ", 2, ValueKind::Text},
         {"  Width: ", 3, ValueKind::Cardinal},
         {"  Height: ", 4, ValueKind::Cardinal},
         {"  Time length(ms): ", 7, ValueKind::Cardinal},
         {"  Frame count: ", 5, ValueKind::Cardinal},
         {"  Frame rate: ", 6, ValueKind::Cardinal},
         {"  Data rate: ", 8, ValueKind::Cardinal},
         {"  Sample size: ", 9, ValueKind::Cardinal},
         {"  Compression: ", 10, ValueKind::Text},
         {"  Stream number: ", 11, ValueKind::Word},
     }},
    {"{64440490-4C8B-11D1-8B70-080036B11A03}",
     "Audio summary",
     {},
     {
         {"  Format: ", 2, ValueKind::Text},
         {"  Time length: ", 3, ValueKind::Cardinal},
         {"  Average data rate: ", 4, ValueKind::Cardinal},
         {"  Sample rate: ", 5, ValueKind::Cardinal},
         {"  Sample size: ", 6, ValueKind::Cardinal},
         {"  Channel count: ", 7, ValueKind::Cardinal},
         {"  Stream number: ", 8, ValueKind::Word},
         {"  Stream name: ", 9, ValueKind::Text},
         {"  Compression: ", 10, ValueKind::Text},
     }},
    {"{305CA226-D286-468E-B848-2B2E8E697B74}", "Control panel summary", {}, {}},
    {"{9B174B35-40FF-11D2-A27E-00C04FC30871}", "Volume summary", {}, {}},
    {"{D8C3986F-813B-449C-845D-87B95D674ADE}", "Share summary", {}, {}},
    {"{B9B4B3FC-2B51-4A42-B5D8-324146AFCF25}", "Link summary", {}, {}},
    {"{49691C90-7E17-101A-A91C-08002B2ECDA9}", "Query summary", {}, {}},
    {"{E5836CBE-5EEF-4F1D-ACDE-AE4C43B608CE}", "Image", {}, {}},
    {"{1C4AFDCD-6177-43CF-ABC7-5F51AF39EE85}", "Jpeg summary", {}, {}},
};

QString valueText(const PropertySection &section, quint32 id, ValueKind kind,
                  qint64 utcOffsetSeconds)
{
    switch (kind) {
    case ValueKind::Text:
        return section.text(id);
    case ValueKind::Cardinal:
        return QString::number(section.cardinal(id));
    case ValueKind::Word:
        return QString::number(section.word(id));
    case ValueKind::FileTime:
        // A file time leaves the switch for the conversion below, which applies the offset it is
        // given.
        break;
    }
    return FileTimeToDateStr(section.fileTime(id), utcOffsetSeconds);
}

// Asks for one set. False when the file does not have it. Throws when the
// set cannot be opened, or when one of its values cannot be read; a set that
// was there marks the pass's Found on both ways out.
bool readSet(const GsfContainer &file, const KnownSet &set, qint64 utcOffsetSeconds,
             ReportPass &pass)
{
    const QUuid formatId(QString::fromLatin1(set.formatId));
    // An absent stream gives no bytes, so the set is reported as missing.
    const std::optional<QByteArray> bytes =
        file.read(propertySetStreamName(formatId), PropertySetReader::MaxSetBytes);
    if (!bytes)
        return false;
    const PropertySetStream stream(*bytes);
    const PropertySection *section = stream.section(formatId);
    // The stream exists but holds no section with this set's id: the thrown error ends the whole
    // step in read.
    if (!section)
        throw PropertySetError("property set stream holds another set");

    try {
        // The heading comes first, so a value that fails to read leaves the heading and any
        // earlier lines in the report.
        if (set.heading)
            pass.append(QString::fromLatin1(set.heading));
        for (const ReportProperty &property : set.values)
            pass.values.*property.value =
                valueText(*section, property.id, property.kind, utcOffsetSeconds);
        for (const LabelledProperty &line : set.lines)
            pass.append(QString::fromLatin1(line.label)
                        + valueText(*section, line.id, line.kind, utcOffsetSeconds));
    } catch (...) {
        // Marking Found before rethrowing keeps report from adding the no-properties text under a
        // partly printed set.
        pass.Found = true;
        throw;
    }
    pass.Found = true;
    return true;
}

} // namespace

void PropertySetReader::read(ReportPass &pass)
{
    try {
        const std::unique_ptr<GsfContainer> file =
            GsfContainer::open(pass.FileName, GsfContainer::CompoundFile);
        // Not a compound file: nothing is printed and Found stays as it was, so report adds the
        // no-properties text.
        if (!file)
            return;
        // Taken once, so every file time in the file is shifted by the same offset, whatever the
        // date of the time.
        const qint64 utcOffset = m_clock.now().offsetFromUtc();
        const bool summary = readSet(*file, SummarySet, utcOffset, pass);
        const bool documentSummary = readSet(*file, DocumentSummarySet, utcOffset, pass);
        // One description block, even when both summaries were there.
        if (summary || documentSummary)
            pass.appendDescriptionBlock();
        for (const KnownSet &set : OtherSets)
            readSet(*file, set, utcOffset, pass);
    } catch (const PropertySetError &) {
        // A damaged set or value ends the step; what was printed stays.
    } catch (const ContainerReadError &) {}
}
