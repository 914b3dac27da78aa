#include "droppanel/AreaLabel.h"

#include <QPainter>

int AreaLabel::readableHeight() const
{
    return fontMetrics().height() + 2 * frameWidth();
}

void AreaLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()), text());
}
