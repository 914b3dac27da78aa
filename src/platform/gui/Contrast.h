#pragma once

#include <QColor>

// Contrast between colours as the accessibility guidelines measure it: 1 for
// equal colours, 21 for black on white.
namespace Contrast {

// A control, its state and its text stay visible at this ratio against what
// surrounds them.
constexpr double Visible = 3.0;

double ratio(const QColor &a, const QColor &b);

// The colour on the way from `from` to `towards` nearest `from` that has
// `minimum` against background; `towards` itself when none has.
QColor atLeast(const QColor &from, const QColor &towards, const QColor &background, double minimum);

} // namespace Contrast
