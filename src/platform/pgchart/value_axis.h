#pragma once
// Automatic scaling of a linear value axis to "nice" ticks (1, 2 or 5 times a power of ten).
#include <string>
#include <vector>

namespace qvn {

struct ValueAxis {
    double low = 0;  // the axis runs from low to high, both on a tick
    double high = 1;
    double step = 1;
    int decimals = 0; // digits after the point in the tick labels

    std::vector<double> ticks() const;
    std::string tickLabel(double value) const;
};

// Covers [lowest, highest] with about targetTicks intervals. A flat range is widened
// so the data sits in the middle of the axis.
ValueAxis scaleValueAxis(double lowest, double highest, int targetTicks = 6);

} // namespace qvn
