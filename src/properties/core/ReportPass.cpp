/*
 * Builds the report's localized texts: the unreadable-file message and the sixteen
 * description-block lines. Each one is made by passing a Japanese and an English text, with
 * langNum, to langText.
 */
#include "properties/core/ReportPass.h"

#include "platform/Notifier.h"

QString unreadableFileText(int langNum)
{
    return langText(langNum, QStringLiteral("ファイルを読み込めません"),
                    QStringLiteral("Unable to read the file"));
}

QStringList descriptionBlock(int langNum, const ReportValues &v)
{
    // Japanese labels come as UTF-16 literals and English ones as UTF-8 bytes, since even the
    // English labels hold the full-width colon; each label is followed directly by its value.
    const auto line = [langNum](const char16_t *japanese, const char *english,
                                const QString &value) {
        return langText(langNum, QString::fromUtf16(japanese), QString::fromUtf8(english)) + value;
    };
    // The heading lines get an empty value, so each is its label alone.
    return {
        line(u"【説明】", "【Explanation】", {}),
        line(u"  タイトル： ", "  Title： ", v.TitleStr),
        line(u"  表題： ", "  Subject： ", v.hyoudaiStr),
        line(u"  タグ： ", "  Tag： ", v.tagStr),
        line(u"  分類項目： ", "  Classification： ", v.bunruikoumokuStr),
        line(u"  コメント： ", "  Comment： ", v.commentStr),
        line(u"【元の場所】", "【Original location】", {}),
        line(u"  作成者： ", "  Author： ", v.sakuseisyaStr),
        line(u"  前回保存者： ", "  Last saved by： ", v.zenkaihozonsyaStr),
        line(u"  改訂番号： ", "  Revision number： ", v.kaiteibangouStr),
        line(u"  バージョン番号： ", "  Version number： ", v.versionbangouStr),
        line(u"  プログラム名： ", "  Program name： ", v.programumeiStr),
        line(u"  会社： ", "  Company： ", v.kaisyaStr),
        line(u"  マネージャ： ", "  Manager： ", v.managerStr),
        line(u"  コンテンツの作成日時： ", "  Content creation date & time： ",
             v.contentssakuseidateStr),
        line(u"  前回の保存日時： ", "  Last save date & time： ", v.zenkaihozondateStr),
    };
}
