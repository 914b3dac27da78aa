/*
 * Clamps stored window positions into screen areas by arithmetic alone.
 */
#include "platform/WindowPlacement.h"

int clampLeftToScreen(int left, int windowWidth, int screenLeft, int screenWidth)
{
    // Wide sums: the stored edge comes from a file and may be any 32-bit number.
    const long long screenRight = static_cast<long long>(screenLeft) + screenWidth;
    if (screenLeft > left)
        return screenLeft;
    // With a screen at 0 that is 1920 wide and a window 800 wide at 1500, the window would end at
    // 2300, past 1920, so it starts at 1120.
    if (screenRight < static_cast<long long>(left) + windowWidth)
        return static_cast<int>(screenRight - windowWidth);
    return left;
}

VerticalFit fitVertically(const QRect &window, int minimumHeight, const QMargins &frame,
                          const QRect &available)
{
    const int frameHeight = frame.top() + frame.bottom();
    const int room = qMax(1, available.height() - frameHeight);
    VerticalFit fit{window, qMin(minimumHeight, room)};
    fit.window.setHeight(qMin(qMax(window.height(), fit.minimumHeight), room));
    // bottom() is the area's last row, hence the +1; a window at lowestTop has its frame end on
    // that row.
    const int lowestTop = available.bottom() + 1 - frameHeight - fit.window.height();
    // qMax keeps the two bounds in order when room was forced up to 1.
    fit.window.moveTop(qBound(available.top(), window.top(), qMax(available.top(), lowestTop)));
    return fit;
}
