/*
 * Finds the lower and upper bound that the production limits set for one key figure, given the
 * master's value. figureBand picks the measurement from the column name, by table row or by fixed
 * name, and helpers compute the bounds. A missing limit or a missing master value runs through as
 * an empty optional and leaves that side open.
 */
#include "assurance/figure_band.h"

#include "measurement/row_table.h"

#include <algorithm>
#include <cmath>

namespace qvn {

namespace {

// The row of the measurement's table whose column is `column`.
std::optional<size_t> rowNamed(TestKind kind, std::string_view column) {
    const RowTable& table = rowTable(kind);
    for (size_t r = 0; r < table.rows.size(); ++r)
        if (table.column(r) == column) return r;
    return std::nullopt;
}

// With sign 1 the result lies above the master, with -1 below it.
std::optional<double> plus(std::optional<double> master, std::optional<double> by, double sign) {
    if (!master || !by) return std::nullopt;
    return *master + sign * *by;
}

ToleranceBand frequencyResponseBand(const Limits& limits, size_t row, std::optional<double> master) {
    if (!limits.frequencyResponse || !master) return {};
    const double hz = rowTable(TestKind::FrequencyResponse).rows[row].stimulus;
    // Both ends belong to a band, so a frequency on a shared edge takes the band listed first. A
    // master of -0.4 dB with a deviation of 1.0 gives -1.4 to 0.6.
    for (const FrequencyBand& band : limits.frequencyResponse->bands)
        if (hz >= band.fromHz && hz <= band.toHz) return {*master - band.deviationDb, *master + band.deviationDb};
    return {};
}

ToleranceBand thirdHarmonicBand(const Limits& limits, std::optional<double> master) {
    if (!limits.thirdHarmonic) return {};
    const ThirdHarmonicLimits& l = *limits.thirdHarmonic;
    std::optional<double> upper = l.maximumPercent;
    const auto lowest = [&upper](std::optional<double> bound) {
        if (bound) upper = upper ? std::min(*upper, *bound) : *bound;
    };
    // The dB bound is a ratio of amplitudes. With a maximum of 3 %, a master of 1 %, 6 dB and 0.5
    // points, the candidates are 3, about 2.0 and 1.5, and the lowest, 1.5, holds.
    if (master && l.aboveMasterDb) lowest(*master * std::pow(10.0, *l.aboveMasterDb / 20));
    lowest(plus(master, l.aboveMasterPercent, 1));
    return {std::nullopt, upper};
}

} // namespace

ToleranceBand figureBand(const Limits& limits, std::string_view column, std::optional<double> master) {
    if (const auto row = rowNamed(TestKind::FrequencyResponse, column))
        return frequencyResponseBand(limits, *row, master);
    if (rowNamed(TestKind::ThirdHarmonic, column)) return thirdHarmonicBand(limits, master);
    if (column.starts_with("mo_compression_"))
        return {limits.maximumOutput ? plus(master, limits.maximumOutput->belowMasterDb, -1) : std::nullopt, {}};
    if (column == "sn_highest")
        return {{}, limits.spectralNoise ? plus(master, limits.spectralNoise->highestAboveMasterDb, 1) : std::nullopt};
    if (column == "sn_ratio")
        return {limits.spectralNoise ? plus(master, limits.spectralNoise->ratioBelowMasterDb, -1) : std::nullopt, {}};
    if (const auto row = rowNamed(TestKind::FlutterWow, column)) {
        if (!limits.flutterWow) return {};
        // The flutter rows come first in the table, and the rows from FlutterRows on are wow.
        return {{}, *row < FlutterRows ? limits.flutterWow->flutterMaximumPercent : limits.flutterWow->wowMaximumPercent};
    }
    if (rowNamed(TestKind::Dropout, column)) return {{}, limits.dropouts ? limits.dropouts->perTimeMaximumCount : std::nullopt};
    if (column == "dp_total") return {{}, limits.dropouts ? limits.dropouts->totalMaximumCount : std::nullopt};
    return {};
}

} // namespace qvn
