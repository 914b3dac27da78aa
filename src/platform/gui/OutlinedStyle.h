#pragma once

#include <QProxyStyle>

// The base style with check boxes, radio buttons, text fields and slider
// handles outlined so that they stand out from the window: Fusion draws those outlines a
// shade darker than the window, faint on a light palette and invisible on a
// dark one.
class OutlinedStyle : public QProxyStyle
{
public:
    explicit OutlinedStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    void drawOutline(const QRect &rect, bool round, const QPalette &palette,
                     QPainter *painter) const;
};
