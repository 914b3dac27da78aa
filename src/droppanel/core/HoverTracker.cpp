#include "droppanel/core/HoverTracker.h"

#include "droppanel/core/PanelAreas.h"

HoverTracker::HoverTracker(int &dropAreaNum, QObject *parent)
    : QObject(parent)
    , m_dropAreaNum(dropAreaNum)
{
    // Until the main window's colours arrive, areas return to the colours they were built with.
    for (int area : PanelAreas::Order) {
        m_areaColors.insert(area, PanelAreas::designColor(area));
        m_PColorNum[PanelAreas::colorIndex(area)] = PanelAreas::designColor(area);
    }
}

void HoverTracker::pointerAt(int area)
{
    if (area == m_under)
        return;
    if (m_under != Outside)
        leave(m_under);
    m_under = area;
    if (area != Outside)
        enter(area);
}

void HoverTracker::enter(int area)
{
    if (area == Background) {
        m_dropAreaNum = 0;
        return;
    }
    setAreaColor(area, PanelAreas::HighlightColor);
    m_dropAreaNum = area;
}

void HoverTracker::leave(int area)
{
    if (area == Background) {
        m_dropAreaNum = 0;
        return;
    }
    setAreaColor(area, m_PColorNum[PanelAreas::colorIndex(area)]);
}

void HoverTracker::setPanelColors(const std::array<quint32, 4> &colors)
{
    m_PColorNum = colors;
    for (int area : PanelAreas::Order)
        setAreaColor(area, colors[PanelAreas::colorIndex(area)]);
}

quint32 HoverTracker::areaColor(int area) const
{
    return m_areaColors.value(area);
}

void HoverTracker::setAreaColor(int area, quint32 color)
{
    m_areaColors[area] = color;
    emit areaColorChanged(area, color);
}
