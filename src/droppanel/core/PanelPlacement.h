#pragma once

#include <QList>
#include <QRect>

#include <optional>

class SettingsFile;

// Where the panel stands, how large it is and how it shares its height among
// the areas; and its placement keys in the settings file (section WindowFD).
class PanelPlacement
{
public:
    // The placement stored for a new panel (defaults and the least height come
    // from the key table). Remembers the left edge and the size.
    QRect atCreation(const SettingsFile &ini);

    // The placement for a showing: with the position fixed the size taken at
    // creation comes back and the position stays; otherwise the stored
    // position. Unless the size is fixed, the stored size.
    QRect atShow(const SettingsFile &ini, const QRect &current, bool positionFixed, bool sizeFixed);

    // Sets the position unless it is fixed and the size unless it is fixed;
    // the caller commits.
    static void write(SettingsFile &ini, const QRect &current, bool positionFixed, bool sizeFixed);

    int FD_left = 0;    // left edge as last read, before any pulling in
    int FDWidthOrg = 0; // size at creation
    int FDHeightOrg = 0;
};

// Keeps a panel reachable: its right and bottom edges inside the virtual
// screen, then its left and top edges too (a panel larger than the screen keeps
// its top-left corner on it); a panel that still meets no screen is moved onto
// the first one. Returns the new top-left corner.
QPoint keepOnScreen(const QRect &panel, const QRect &virtualScreen, const QList<QRect> &screens);

// Where an open panel goes when the displays change: back to its remembered
// left edge while the virtual screen's width exceeds it, else in from the
// right edge when it stands beyond it. A panel that would then meet no screen
// is kept on one instead. Returns the new top-left corner.
QPoint afterDisplayChange(const QRect &panel, int FD_left, const QRect &virtualScreen,
                          const QList<QRect> &screens);

// Transparency level of the settings, kept within the slider's 0 to 100.
int readTrnsLevel(const SettingsFile &ini);
void writeTrnsLevel(SettingsFile &ini, int level);
int clampTrnsLevel(int level);
// Alpha-blend value of a level: 255 minus the level's low byte.
int opacityFor(int trnsLevel);

// Margins of every area from the screen's pixels per inch.
struct AreaMargins
{
    int top;
    int bottom;
    int left;
    int right;
    bool operator==(const AreaMargins &o) const
    {
        return top == o.top && bottom == o.bottom && left == o.left && right == o.right;
    }
};
AreaMargins marginsForDpi(double pixelsPerInch);

// The height each area gets when areaCount areas share clientHeight; none
// while no area is counted (the heights then stay as they are).
std::optional<int> sharedAreaHeight(int clientHeight, int areaCount, const AreaMargins &margins);
