#include "droppanel/core/PanelCaptions.h"

#include "droppanel/core/DropPanelHost.h"
#include "platform/Notifier.h"
#include "platform/RunTime.h"

namespace {

AreaCaption footerSlotCaption(int slot, const DropPanelHost &host)
{
    const QString text = host.slotText(slot);
    if (!host.slotSideEnabled(slot)) // a removal slot shows its entry alone
        return {text, Qt::AlignCenter};

    const bool right = host.slotSideCaption(slot) == QLatin1String("R");
    const QString caption = right
        ? QStringLiteral("RF:") + host.dlmtStrR() + text + QStringLiteral("   ")
        : QStringLiteral("  LF:") + text + host.dlmtStrL();
    if (!host.LRMode())
        return {RunTime::trim(caption), Qt::AlignCenter};
    return {caption, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter};
}

} // namespace

AreaCaption areaCaption(int area, const DropPanelHost &host, int langNum)
{
    switch (area) {
    case 7:
        return {
            langText(langNum, QStringLiteral("プロパティ表示"), QStringLiteral("Property disp.")),
            Qt::AlignCenter};
    case 8: {
        const QString side = host.isChecked(DropPanelHost::JvCheckBox7) ? QStringLiteral("LF:")
                                                                        : QStringLiteral("RF:");
        return {side + host.ftCmbBx1Text()
                    + langText(langNum, QStringLiteral("字削除"), QStringLiteral("char del")),
                Qt::AlignCenter};
    }
    case 9:
        return {(host.FtRMode() ? QStringLiteral("RF:") : QStringLiteral("LF:"))
                    + host.ftCmbBx2Text(),
                Qt::AlignCenter};
    default:
        return footerSlotCaption(area, host);
    }
}

QString panelWindowCaption(int langNum, bool backupMode)
{
    const QString mode = backupMode ? QStringLiteral("~BKmode~") : QStringLiteral("~RNmode~");
    return langText(langNum, QStringLiteral("ZQ/Dropパネル"), QStringLiteral("ZQ/Drop Panel "))
        + mode;
}

QString panelNotice(int footerListCount, int areaCount, int langNum)
{
    if (footerListCount < 2)
        return langText(
            langNum,
            QStringLiteral(
                "【日付フッターリスト】\r\n付加および削除したいフッターリストを作成してください"),
            QStringLiteral(
                "【Date Footer List】\r\nCreate a list of Footers you want to add and remove"));
    if (areaCount == 0)
        return langText(
            langNum,
            QStringLiteral(
                "【日付フッター選択】\r\nドロップダウンリストからフッターを選択し、\r\nチェックを入れ、有効にしてください"),
            QStringLiteral(
                "【Date Footer Slection】\r\nSelect Footer from the drop-down list and click\r\nPlease check to enable it."));
    return QString();
}

int area9FontSize(int size, const QString &caption, double pixelsPerInch)
{
    const auto holds = [&caption](const char *letters) {
        return RunTime::containsText(caption, QLatin1String(letters));
    };
    const bool dense = pixelsPerInch > 120;
    double factor = 1.0;
    if (holds("dd") && holds("hh"))
        factor = dense ? 0.9 : 0.8;
    else if (holds("yy") || holds("mm") || holds("dd") || holds("hh") || holds("nn"))
        factor = dense ? 0.8 : 0.7;
    else
        return size;
    return int(size * factor + 0.5);
}
