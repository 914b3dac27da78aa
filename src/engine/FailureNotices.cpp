#include "engine/FailureNotices.h"

#include "platform/Notifier.h"

QString addingFailureText(int langNum, bool isFolder, bool backup)
{
    if (backup)
        return isFolder ? langText(langNum, QStringLiteral("フッター処理ができませんでした[2]"),
                                   QStringLiteral("Could not process footer[2]"))
                        : langText(langNum, QStringLiteral("フッター処理ができませんでした[1]"),
                                   QStringLiteral("Could not process footer[1]"));
    return isFolder ? langText(langNum, QStringLiteral("フォルダーのリネームができませんでした"),
                               QStringLiteral("Unable to rename folder"))
                    : langText(langNum, QStringLiteral("ファイルのリネームができませんでした"),
                               QStringLiteral("Unable to rename file"));
}

QString removalFailureText(int langNum, const QString &code)
{
    const QString tail = code.isEmpty() ? QString() : u'（' + code + u'）';
    return langText(langNum, QStringLiteral("フッター削除ができませんでした") + tail,
                    QStringLiteral("Failed to delete the footer.") + tail);
}
