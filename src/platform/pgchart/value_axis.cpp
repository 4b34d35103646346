#include "platform/pgchart/value_axis.h"

#include <cmath>
#include <cstdio>

namespace qvn {

std::vector<double> ValueAxis::ticks() const {
    std::vector<double> out;
    const int count = static_cast<int>(std::lround((high - low) / step));
    for (int i = 0; i <= count; ++i) out.push_back(low + step * i);
    return out;
}

std::string ValueAxis::tickLabel(double value) const {
    // A tick that is zero but for rounding noise must not read "-0".
    if (std::fabs(value) < step / 2) value = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

ValueAxis scaleValueAxis(double lowest, double highest, int targetTicks) {
    if (!(lowest <= highest)) lowest = highest = 0;
    if (lowest == highest) {
        const double widen = lowest == 0 ? 1.0 : std::fabs(lowest) * 0.1;
        lowest -= widen;
        highest += widen;
    }
    const double raw = (highest - lowest) / (targetTicks < 1 ? 1 : targetTicks);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double residual = raw / magnitude;
    const double factor = residual <= 1 ? 1 : residual <= 2 ? 2 : residual <= 5 ? 5 : 10;
    ValueAxis axis;
    axis.step = factor * magnitude;
    // A hair of tolerance keeps a value that sits on a tick from opening one more interval.
    const double tolerance = axis.step * 1e-9;
    axis.low = std::floor((lowest + tolerance) / axis.step) * axis.step;
    axis.high = std::ceil((highest - tolerance) / axis.step) * axis.step;
    if (axis.high <= axis.low) axis.high = axis.low + axis.step;
    const double digits = -std::floor(std::log10(axis.step) + 1e-9);
    axis.decimals = digits > 0 ? static_cast<int>(digits) : 0;
    return axis;
}

} // namespace qvn
