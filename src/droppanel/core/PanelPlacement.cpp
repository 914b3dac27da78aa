#include "droppanel/core/PanelPlacement.h"

#include "settings/ProfileFile.h"

#include <algorithm>

namespace {

const QString Section = QStringLiteral("WindowFD");

QSize readSize(const ProfileFile &ini)
{
    return QSize(ini.ReadInteger(Section, QStringLiteral("Width"), 150),
                 std::max(ini.ReadInteger(Section, QStringLiteral("Height"), 243), PanelPlacement::MinHeight));
}

QPoint readPosition(const ProfileFile &ini)
{
    return QPoint(ini.ReadInteger(Section, QStringLiteral("Left"), 50),
                  ini.ReadInteger(Section, QStringLiteral("Top"), 50));
}

} // namespace

QRect PanelPlacement::atCreation(const ProfileFile &ini)
{
    const QRect stored(readPosition(ini), readSize(ini));
    FD_left = stored.left();
    FDWidthOrg = stored.width();
    FDHeightOrg = stored.height();
    return stored;
}

QRect PanelPlacement::atShow(const ProfileFile &ini, const QRect &current, bool positionFixed, bool sizeFixed)
{
    QRect placed = current;
    if (positionFixed) {
        placed.setSize(QSize(FDWidthOrg, FDHeightOrg));
    } else {
        placed.moveTopLeft(readPosition(ini));
        FD_left = placed.left();
    }
    if (!sizeFixed)
        placed.setSize(readSize(ini));
    return placed;
}

void PanelPlacement::write(ProfileFile &ini, const QRect &current, bool positionFixed, bool sizeFixed)
{
    if (!positionFixed) {
        ini.WriteInteger(Section, QStringLiteral("Left"), current.left());
        ini.WriteInteger(Section, QStringLiteral("Top"), current.top());
    }
    if (!sizeFixed) {
        ini.WriteInteger(Section, QStringLiteral("Width"), current.width());
        ini.WriteInteger(Section, QStringLiteral("Height"), current.height());
    }
}

QPoint keepOnScreen(const QRect &panel, const QRect &virtualScreen, const QList<QRect> &screens)
{
    const auto pullInside = [](QRect r, const QRect &area) {
        if (r.right() > area.right())
            r.moveRight(area.right());
        if (r.bottom() > area.bottom())
            r.moveBottom(area.bottom());
        if (r.left() < area.left())
            r.moveLeft(area.left());
        if (r.top() < area.top())
            r.moveTop(area.top());
        return r;
    };
    QRect placed = pullInside(panel, virtualScreen);
    const bool meetsAScreen = std::any_of(screens.begin(), screens.end(),
                                          [&placed](const QRect &s) { return s.intersects(placed); });
    if (!meetsAScreen && !screens.isEmpty())
        placed = pullInside(placed, screens.first());
    return placed.topLeft();
}

QPoint afterDisplayChange(const QRect &panel, int FD_left, const QRect &virtualScreen, const QList<QRect> &screens)
{
    const int width = virtualScreen.width();
    QRect moved = panel;
    if (width > FD_left)
        moved.moveLeft(FD_left);
    else if (panel.left() > width - panel.width())
        moved.moveLeft(width - panel.width());
    const bool meetsAScreen = std::any_of(screens.begin(), screens.end(),
                                          [&moved](const QRect &s) { return s.intersects(moved); });
    return meetsAScreen || screens.isEmpty() ? moved.topLeft() : keepOnScreen(moved, virtualScreen, screens);
}

int clampTrnsLevel(int level)
{
    return std::clamp(level, 0, 100);
}

int readTrnsLevel(const ProfileFile &ini)
{
    return clampTrnsLevel(ini.ReadInteger(QStringLiteral("Condition"), QStringLiteral("Trns_Num"), 25));
}

void writeTrnsLevel(ProfileFile &ini, int level)
{
    ini.WriteInteger(QStringLiteral("Condition"), QStringLiteral("Trns_Num"), level);
}

int opacityFor(int trnsLevel)
{
    return quint8(255 - quint8(trnsLevel));
}

AreaMargins marginsForDpi(double pixelsPerInch)
{
    const double scale = pixelsPerInch / 96.0;
    const int single = int(scale);
    const int twice = int(2 * scale);
    return {twice, single, twice, twice};
}

std::optional<int> sharedAreaHeight(int clientHeight, int areaCount, const AreaMargins &margins)
{
    if (areaCount == 0)
        return std::nullopt;
    return (clientHeight - areaCount * (margins.top + margins.bottom)) / areaCount;
}
