#include "platform/gui/OutlinedStyle.h"

#include "platform/gui/Contrast.h"

#include <QPainter>
#include <QStyleOption>

namespace {

// Clear of the bare minimum, so that rounding in the drawing keeps it visible.
constexpr double OutlineContrast = Contrast::Visible + 0.5;

} // namespace

OutlinedStyle::OutlinedStyle(QStyle *base)
    : QProxyStyle(base)
{}

void OutlinedStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton
        || element == PE_FrameLineEdit)
        drawOutline(option->rect, element == PE_IndicatorRadioButton, option->palette, painter);
}

void OutlinedStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_Slider && option->subControls.testFlag(SC_SliderHandle))
        drawOutline(subControlRect(CC_Slider, option, SC_SliderHandle, widget), false,
                    option->palette, painter);
}

void OutlinedStyle::drawOutline(const QRect &rect, bool round, const QPalette &palette,
                                QPainter *painter) const
{
    const QColor around = palette.color(QPalette::Window);
    const QColor outline =
        Contrast::atLeast(around, palette.color(QPalette::WindowText), around, OutlineContrast);
    painter->save();
    painter->setBrush(Qt::NoBrush);
    if (round) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(outline, 1.5));
        painter->drawEllipse(QRectF(rect).adjusted(0.75, 0.75, -0.75, -0.75));
    } else {
        painter->setPen(QPen(outline, 1));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}
