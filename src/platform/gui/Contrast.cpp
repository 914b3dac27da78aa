/*
 * Measures contrast from the luminance of linearised channels, and searches blends between two
 * colours for the first that meets a minimum.
 */
#include "platform/gui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double channel(double value)
{
    // Below the threshold the curve is linear; above it, a power of 2.4 undoes the gamma.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
        + 0.0722 * channel(rgb.blueF());
}

QColor mix(const QColor &from, const QColor &towards, double share)
{
    const auto blend = [share](double a, double b) { return a + (b - a) * share; };
    QColor mixed;
    mixed.setRgbF(float(blend(from.redF(), towards.redF())),
                  float(blend(from.greenF(), towards.greenF())),
                  float(blend(from.blueF(), towards.blueF())));
    return mixed;
}

} // namespace

double Contrast::ratio(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // Adding 0.05 to both keeps the ratio finite for black: black on white gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor Contrast::atLeast(const QColor &from, const QColor &towards, const QColor &background,
                         double minimum)
{
    // Step 0 is `from` itself; each later step moves 5% nearer `towards`.
    for (int step = 0; step <= 20; ++step) {
        const QColor candidate = mix(from, towards, step / 20.0);
        if (ratio(candidate, background) >= minimum)
            return candidate;
    }
    return towards;
}
