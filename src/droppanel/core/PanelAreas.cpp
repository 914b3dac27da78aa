#include "droppanel/core/PanelAreas.h"

namespace PanelAreas {

bool isArea(int area)
{
    return colorIndex(area) >= 0;
}

int colorIndex(int area)
{
    if (area >= 1 && area <= 5)
        return 0;
    switch (area) {
    case 7:
        return 1;
    case 8:
        return 2;
    case 9:
        return 3;
    default:
        return -1;
    }
}

quint32 designColor(int area)
{
    static constexpr std::array<quint32, 4> byIndex{0xD0F0E2, 0xD8F0C4, 0xE4E4D6, 0xF6F0FA};
    const int index = colorIndex(area);
    return index < 0 ? 0 : byIndex[index];
}

Rgb rgbOf(quint32 colorValue)
{
    return {int(colorValue & 0xFF), int((colorValue >> 8) & 0xFF), int((colorValue >> 16) & 0xFF)};
}

} // namespace PanelAreas
