#include "droppanel/core/PanelPlacement.h"

#include "settings/SettingsFile.h"

#include <algorithm>

namespace {

// The key table keeps the height at its least.
QSize readSize(const SettingsFile &ini)
{
    return QSize(ini.integer(SettingKey::WindowFD_Width), ini.integer(SettingKey::WindowFD_Height));
}

QPoint readPosition(const SettingsFile &ini)
{
    return QPoint(ini.integer(SettingKey::WindowFD_Left), ini.integer(SettingKey::WindowFD_Top));
}

} // namespace

QRect PanelPlacement::atCreation(const SettingsFile &ini)
{
    const QRect stored(readPosition(ini), readSize(ini));
    FD_left = stored.left();
    FDWidthOrg = stored.width();
    FDHeightOrg = stored.height();
    return stored;
}

QRect PanelPlacement::atShow(const SettingsFile &ini, const QRect &current, bool positionFixed,
                             bool sizeFixed)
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

void PanelPlacement::write(SettingsFile &ini, const QRect &current, bool positionFixed,
                           bool sizeFixed)
{
    if (!positionFixed) {
        ini.setInteger(SettingKey::WindowFD_Left, current.left());
        ini.setInteger(SettingKey::WindowFD_Top, current.top());
    }
    if (!sizeFixed) {
        ini.setInteger(SettingKey::WindowFD_Width, current.width());
        ini.setInteger(SettingKey::WindowFD_Height, current.height());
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
    const bool meetsAScreen = std::any_of(
        screens.begin(), screens.end(), [&placed](const QRect &s) { return s.intersects(placed); });
    if (!meetsAScreen && !screens.isEmpty())
        placed = pullInside(placed, screens.first());
    return placed.topLeft();
}

QPoint afterDisplayChange(const QRect &panel, int FD_left, const QRect &virtualScreen,
                          const QList<QRect> &screens)
{
    const int width = virtualScreen.width();
    QRect moved = panel;
    if (width > FD_left)
        moved.moveLeft(FD_left);
    else if (panel.left() > width - panel.width())
        moved.moveLeft(width - panel.width());
    const bool meetsAScreen = std::any_of(screens.begin(), screens.end(),
                                          [&moved](const QRect &s) { return s.intersects(moved); });
    return meetsAScreen || screens.isEmpty() ? moved.topLeft()
                                             : keepOnScreen(moved, virtualScreen, screens);
}

int clampTrnsLevel(int level)
{
    return std::clamp(level, 0, 100);
}

int readTrnsLevel(const SettingsFile &ini)
{
    return ini.integer(SettingKey::Trns_Num);
}

void writeTrnsLevel(SettingsFile &ini, int level)
{
    ini.setInteger(SettingKey::Trns_Num, level);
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
