/*
 * Lays a curve into the chart's points back to front and reports which of three cases it met.
 */
#include "charts/chart_points.h"

#include <algorithm>
#include <limits>

namespace qvn {

CurveRead fillChartPoints(const std::optional<std::vector<float>>& curve, std::span<float> points) {
    if (!curve) return CurveRead::NotOpened;
    if (curve->empty()) {
        std::fill(points.begin(), points.end(), std::numeric_limits<float>::quiet_NaN());
        return CurveRead::NoData;
    }
    const size_t count = points.size();
    float last = 0.0f;
    for (size_t k = 0; k < count; ++k) {
        // Numbers 5, 7 on four points end as 7, 7, 7, 5.
        if (k < curve->size()) last = (*curve)[k];
        points[count - 1 - k] = last;
    }
    return CurveRead::Numbers;
}

} // namespace qvn
