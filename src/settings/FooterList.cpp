#include "settings/FooterList.h"

#include "platform/Notifier.h"
#include "platform/RunTime.h"

namespace FooterList {

namespace {

const QString NoneJapanese = QStringLiteral("（なし）");
const QString NoneEnglish = QStringLiteral("（None）");

} // namespace

bool accepts(const QStringList &entries, const QString &typed)
{
    const QString trimmed = RunTime::trim(typed);
    return !trimmed.isEmpty() && trimmed != QString(QChar(0x3000)) && !entries.contains(trimmed);
}

QString noneEntry(int langNum)
{
    return langText(langNum, NoneJapanese, NoneEnglish);
}

bool isNoneEntry(const QString &entry)
{
    return entry == NoneJapanese || entry == NoneEnglish;
}

} // namespace FooterList
