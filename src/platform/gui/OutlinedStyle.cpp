#include "platform/gui/OutlinedStyle.h"

#include "platform/gui/Contrast.h"
#include "platform/gui/PngIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleOption>

namespace {

// Clear of the bare minimum, so that rounding in the drawing keeps it visible.
constexpr double OutlineContrast = Contrast::Visible + 0.5;

// Qt's own arrows of the tool bar and menu bar extension buttons.
QStringList extensionArrowFiles(QStyle::StandardPixmap arrow, Qt::LayoutDirection direction)
{
    const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    if (arrow == QStyle::SP_ToolBarVerticalExtensionButton)
        return {folder + QStringLiteral("toolbar-ext-v-5.png"),
                folder + QStringLiteral("toolbar-ext-v-10.png"),
                folder + QStringLiteral("toolbar-ext-v-20.png")};
    const QString stem = direction == Qt::RightToLeft ? QStringLiteral("toolbar-ext-h-rtl-")
                                                      : QStringLiteral("toolbar-ext-h-");
    return {folder + stem + QStringLiteral("8.png"), folder + stem + QStringLiteral("16.png"),
            folder + stem + QStringLiteral("32.png")};
}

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

// Every menu bar asks for its extension arrow as it is made; read as PNG,
// so that no image plug-in is loaded for it.
QIcon OutlinedStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                  const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton
        || standardIcon == SP_ToolBarVerticalExtensionButton) {
        const QIcon arrow = pngIcon(extensionArrowFiles(
            standardIcon, option ? option->direction : QGuiApplication::layoutDirection()));
        if (!arrow.isNull())
            return arrow;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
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
