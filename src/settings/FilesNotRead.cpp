#include "settings/FilesNotRead.h"

#include "platform/Notifier.h"
#include "settings/SettingsFileRead.h"

#include <QStringList>

namespace {

QString reason(RegularFileRead::Status status, int langNum)
{
    switch (status) {
    case RegularFileRead::NotRegular:
        return langText(langNum, QStringLiteral("通常のファイルではありません"),
                        QStringLiteral("it is not a regular file"));
    case RegularFileRead::TooLarge:
        return langText(langNum, QStringLiteral("%1 バイトを超えています"),
                        QStringLiteral("it is larger than %1 bytes"))
            .arg(MaxSettingsFileBytes);
    case RegularFileRead::Failed:
        return langText(langNum, QStringLiteral("読み取れません"),
                        QStringLiteral("it cannot be read"));
    case RegularFileRead::Read:
    case RegularFileRead::Missing:
        break;
    }
    return {};
}

} // namespace

void FilesNotRead::note(const QString &path, RegularFileRead::Status status)
{
    if (status != RegularFileRead::Read && status != RegularFileRead::Missing)
        m_files.append({path, status});
}

QString FilesNotRead::notice(int langNum) const
{
    QStringList lines;
    lines << langText(langNum,
                      QStringLiteral("次のファイルは読み込みませんでした。既定の設定で動作し、"
                                     "ファイルは変更せずにそのまま残します。"),
                      m_files.size() == 1
                          ? QStringLiteral("This file was not read. The program works on its "
                                           "defaults and leaves the file as it is.")
                          : QStringLiteral("These files were not read. The program works on its "
                                           "defaults and leaves the files as they are."));
    for (const auto &[path, status] : m_files) {
        lines << QString();
        lines << path;
        lines << langText(langNum, QStringLiteral("（%1）"), QStringLiteral("(%1)"))
                     .arg(reason(status, langNum));
    }
    return lines.join(QStringLiteral("\r\n"));
}
