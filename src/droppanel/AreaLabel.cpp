#include "droppanel/AreaLabel.h"

#include <QPainter>

#include <algorithm>

int AreaLabel::readableHeight() const
{
    const QFontMetrics metrics = fontMetrics();
    return std::max(metrics.height(), metrics.boundingRect(text()).height()) + 2 * frameWidth();
}

void AreaLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()), text());
}
