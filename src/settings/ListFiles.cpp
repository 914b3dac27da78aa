#include "settings/ListFiles.h"

#include "platform/Notifier.h"
#include "settings/SettingsFileRead.h"
#include "settings/SettingsLocation.h"

#include <QStringDecoder>

namespace ListFiles {

namespace {

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

int index(Kind kind)
{
    return static_cast<int>(kind);
}

} // namespace

QString fileName(Kind kind, int langNum)
{
    static const char *const japanese[] = {"$uQorv_Name.Txt", "$uFtr_Name.Txt", "$uFtrBk_Name.Txt"};
    static const char *const english[] = {"$uQorv_Name_ENU.Txt", "$uFtr_Name_ENU.Txt",
                                          "$uFtrBk_Name_ENU.Txt"};
    return QString::fromLatin1(langNum == 0 ? japanese[index(kind)] : english[index(kind)]);
}

QString filePath(const QString &settingsFolder, Kind kind, int langNum)
{
    return SettingsLocation::joinPath(settingsFolder, fileName(kind, langNum));
}

QStringList fallback(Kind kind, int langNum)
{
    switch (kind) {
    case Kind::Footer:
        return {};
    case Kind::CustomText:
        return {langNum == 0 ? QStringLiteral("_kelpa_保護解除")
                             : QStringLiteral("_kelpa_Unprotected")};
    case Kind::Adding:
        return {QStringLiteral("_bak"),  QStringLiteral("(bak)"), QStringLiteral("_org"),
                QStringLiteral("(org)"), QStringLiteral("_old"),  QStringLiteral("(old)")};
    }
    return {};
}

QByteArray encode(const QStringList &entries)
{
    QByteArray bytes = Utf8Bom;
    for (const QString &entry : entries)
        bytes += entry.toUtf8() + "\r\n";
    return bytes;
}

std::optional<QStringList> decode(const QByteArray &bytes)
{
    QByteArrayView body(bytes);
    if (body.startsWith(Utf8Bom))
        body = body.sliced(Utf8Bom.size());
    // The mark is handled above; a second one is part of the first entry.
    // Stateless: a sequence cut off at the end is an error, not pending input.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom
                               | QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;

    QStringList entries;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype stop = start;
        while (stop < text.size() && text.at(stop) != QLatin1Char('\r')
               && text.at(stop) != QLatin1Char('\n'))
            ++stop;
        entries.append(text.mid(start, stop - start));
        if (stop < text.size()) {
            const bool crLf = text.at(stop) == QLatin1Char('\r') && stop + 1 < text.size()
                && text.at(stop + 1) == QLatin1Char('\n');
            stop += crLf ? 2 : 1;
        }
        start = stop;
    }
    return entries;
}

LoadResult load(const QString &path)
{
    const RegularFileRead read = readSettingsFile(path);
    if (read.status == RegularFileRead::Missing)
        return {LoadStatus::Missing, {}, read.status};
    if (read.status != RegularFileRead::Read)
        return {LoadStatus::NotRead, {}, read.status};
    std::optional<QStringList> entries = decode(read.bytes);
    if (!entries)
        return {LoadStatus::Unreadable, {}, read.status};
    return {LoadStatus::Loaded, *entries, read.status};
}

bool save(const QString &path, const QStringList &entries)
{
    return writeSettingsFile(path, encode(entries));
}

void SaveGuard::noteLoad(Kind kind, const LoadResult &result)
{
    switch (result.status) {
    case LoadStatus::Loaded:
    case LoadStatus::Missing:
        m_keep[index(kind)] = Keep::No;
        break;
    case LoadStatus::Unreadable:
        m_keep[index(kind)] = Keep::UntilUserChange;
        break;
    case LoadStatus::NotRead:
        m_keep[index(kind)] = Keep::Always;
        break;
    }
}

std::optional<NotSaved> SaveGuard::noteUserChange(Kind kind, const QStringList &entries)
{
    Keep &keep = m_keep[index(kind)];
    switch (keep) {
    case Keep::AlwaysAndTold:
        return std::nullopt;
    case Keep::Always:
        keep = Keep::AlwaysAndTold;
        return NotSaved::FileNotRead;
    case Keep::No:
    case Keep::UntilUserChange:
        break;
    }
    if (!fitsSettingsFile(encode(entries).size())) {
        keep = Keep::AlwaysAndTold;
        return NotSaved::TooLarge;
    }
    keep = Keep::No;
    return std::nullopt;
}

bool SaveGuard::maySave(Kind kind) const
{
    return m_keep[index(kind)] == Keep::No;
}

QString changeNotSavedNotice(const QString &path, NotSaved why, int langNum)
{
    switch (why) {
    case NotSaved::FileNotRead:
        return langText(langNum,
                        QStringLiteral("%1 は読み込んでいないため、一覧の変更はこのファイルに保存"
                                       "されません。"),
                        QStringLiteral("%1 was not read, so changes to this list are not saved "
                                       "to it."))
            .arg(path);
    case NotSaved::TooLarge:
        return langText(langNum,
                        QStringLiteral("一覧が %2 バイトを超えるため、一覧の変更は %1 に保存"
                                       "されません。"),
                        QStringLiteral("The list is larger than %2 bytes, so changes to it are "
                                       "not saved to %1."))
            .arg(path, QString::number(MaxSettingsFileBytes));
    }
    return {};
}

} // namespace ListFiles
