#pragma once

#include <QMargins>
#include <QRect>

// The stored left edge pulled back into the virtual screen horizontally (the
// bounding rectangle of all monitors): a window starting left of it starts at
// its left edge; one reaching past its right edge is moved left so that a
// window of windowWidth ends there. The top edge is never adjusted.
int clampLeftToScreen(int left, int windowWidth, int screenLeft, int screenWidth);

// A window fitted vertically into the part of its screen that windows may
// use (the screen less its panels and taskbars). window: the frame's top-left
// (what a move takes) with the client size; frame: the frame around the
// client. Its minimum height and height become no more than the area leaves
// once the frame is counted, and its top comes back so that the frame starts
// and ends inside. The left edge and the width are kept.
struct VerticalFit
{
    QRect window; // the frame's top-left and the client size, as the input
    int minimumHeight = 0;
};
VerticalFit fitVertically(const QRect &window, int minimumHeight, const QMargins &frame,
                          const QRect &available);
