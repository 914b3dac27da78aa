#pragma once

#include <QList>
#include <QString>

#include <array>

// The four drop-panel colours as the settings window keeps them: the colour
// group's squares and their copy in a hidden list. The list has a selection
// of its own, which decides the colour that Left and Right move: it follows a
// square picked in the group and then moves with the colour, while the
// group's selected square stays where it was.
class PanelColorList
{
public:
    // Index 0 areas 1 to 5, 1 area 7, 2 area 8, 3 area 9; red in the lowest
    // byte, 4 in the top byte.
    static constexpr std::array<quint32, 4> Defaults{0x04F5DCEA, 0x04D8F0C4, 0x04E4E4D6,
                                                     0x04F6F0FA};

    // Which of the change, Left and Right buttons a selected square (-1 for
    // none) allows.
    struct Buttons
    {
        bool change = false;
        bool left = false;
        bool right = false;
        bool operator==(const Buttons &o) const
        {
            return change == o.change && left == o.left && right == o.right;
        }
    };
    static Buttons buttonsFor(int selectedSquare);

    enum class Direction { Left, Right };

    const QList<quint32> &colors() const { return m_colors; }
    // The hidden list's entries: each colour as a signed decimal number.
    QStringList entries() const;
    // The hidden list's selected row, -1 for none.
    int selectedRow() const { return m_row; }

    // New colours, no row selected.
    void setColors(const QList<quint32> &colors);
    void resetToDefaults();
    void setColor(int index, quint32 color);
    // The group's square picked: the list selects the same row.
    void select(int row);
    // Exchanges the selected colour (the first when none is selected) with its
    // neighbour; a selection moves along. False at the end of the row.
    bool move(Direction direction);

private:
    QList<quint32> m_colors;
    int m_row = -1;
};
