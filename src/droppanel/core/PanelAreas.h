#pragma once

#include <QtGlobal>

#include <array>

// The panel's drop areas, their numbers and their colours. Area numbers run
// 1 to 5 (footer slots), 7 (property display), 8 (text-footer removal) and
// 9 (text-footer adding); there is no area 6, and 0 is the background.
namespace PanelAreas {

// Top to bottom on the panel.
inline constexpr std::array<int, 8> Order{1, 2, 3, 4, 5, 7, 8, 9};

bool isArea(int area);

// Index of the panel colour an area takes (0 areas 1 to 5, 1 area 7, 2 area
// 8, 3 area 9); -1 for anything else.
int colorIndex(int area);

// Colours are 32-bit values with red in the lowest byte, then green and blue;
// the top byte is not a colour channel.
inline constexpr quint32 HighlightColor = 0xC2F3FE;
quint32 designColor(int area);

struct Rgb
{
    int red;
    int green;
    int blue;
    bool operator==(const Rgb &o) const
    {
        return red == o.red && green == o.green && blue == o.blue;
    }
};
Rgb rgbOf(quint32 colorValue);

} // namespace PanelAreas
