#include "main/FullColorGroup.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int Spacing = 4;
}

FullColorGroup::FullColorGroup(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FullColorGroup::setCount(int count)
{
    m_colors.resize(qMax(0, count));
    m_selected = -1;
    updateGeometry();
    update();
}

void FullColorGroup::setColor(int index, quint32 value)
{
    if (index < 0 || index >= m_colors.size())
        return;
    m_colors[index] = value;
    update();
}

void FullColorGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    updateGeometry();
    update();
}

void FullColorGroup::setSquareSize(int pixels)
{
    m_squareSize = qMax(4, pixels);
    updateGeometry();
    update();
}

QColor FullColorGroup::toQColor(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 FullColorGroup::fromQColor(const QColor &color)
{
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QSize FullColorGroup::sizeHint() const
{
    const int columns = qMin(m_columns, qMax(1, count()));
    const int rows = (count() + m_columns - 1) / m_columns;
    return QSize(columns * (m_squareSize + Spacing) + Spacing,
                 qMax(1, rows) * (m_squareSize + Spacing) + Spacing);
}

QRect FullColorGroup::squareRect(int index) const
{
    const int column = index % m_columns;
    const int row = index / m_columns;
    return QRect(Spacing + column * (m_squareSize + Spacing),
                 Spacing + row * (m_squareSize + Spacing), m_squareSize, m_squareSize);
}

void FullColorGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int i = 0; i < count(); ++i) {
        const QRect square = squareRect(i);
        painter.fillRect(square, toQColor(m_colors[i]));
        painter.setPen(i == m_selected ? QPen(palette().highlight().color(), 2)
                                       : QPen(palette().shadow().color()));
        painter.drawRect(square.adjusted(0, 0, -1, -1));
    }
}

void FullColorGroup::mousePressEvent(QMouseEvent *event)
{
    for (int i = 0; i < count(); ++i) {
        if (squareRect(i).contains(event->position().toPoint())) {
            m_selected = i;
            update();
            emit changed();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}
