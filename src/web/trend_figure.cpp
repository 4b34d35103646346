/*
 * Finds a figure by its column name in the row tables and gives its title, unit and tolerance
 * limits. The three public functions share figureAt, so they agree on which names exist.
 * toleranceLimits then chooses by the table's measurement, and a limit that is not configured, or
 * lacks the master value it depends on, comes back empty.
 */
#include "web/trend_figure.h"

#include "measurement/row_table.h"
#include "verdict/frequency_response_verdict.h"
#include "verdict/third_harmonic_verdict.h"

#include <cmath>

namespace qvn {

namespace {

// A null table means nothing was found. Otherwise exactly one of row and figure is set, which is
// why callers read figure as soon as row is empty.
struct FigureAt {
    const RowTable* table = nullptr;
    std::optional<size_t> row;    // a row of the table
    std::optional<size_t> figure; // or one of its figures
};

FigureAt figureAt(const std::string& figure) {
    for (const RowTable& table : rowTables()) {
        for (size_t r = 0; r < table.rows.size(); ++r)
            if (table.column(r) == figure) return {&table, r, std::nullopt};
        for (size_t f = 0; f < table.figures.size(); ++f)
            if (table.figures[f].column == figure) return {&table, std::nullopt, f};
    }
    return {};
}

// A missing master gives no limit rather than counting as 0. A master of 8.7 with 1.5 allowed
// below it gives 7.2.
std::optional<double> minus(std::optional<double> master, const std::optional<double>& by) {
    if (!master || !by) return std::nullopt;
    return *master - *by;
}

std::optional<double> plus(std::optional<double> master, const std::optional<double>& by) {
    if (!master || !by) return std::nullopt;
    return *master + *by;
}

} // namespace

std::string figureTitle(const std::string& figure) {
    const FigureAt at = figureAt(figure);
    if (!at.table) return figure;
    const std::string_view label = at.row ? at.table->rows[*at.row].label : at.table->figures[*at.figure].label;
    return std::string(at.table->name) + " " + std::string(label);
}

std::string figureUnit(const std::string& figure) {
    const FigureAt at = figureAt(figure);
    if (!at.table) return {};
    return std::string(at.row ? at.table->unit : at.table->figures[*at.figure].unit);
}

ToleranceLimits toleranceLimits(const Limits& limits, const std::string& figure, std::optional<double> master) {
    const FigureAt at = figureAt(figure);
    if (!at.table) return {};
    switch (at.table->measurement) {
    case TestKind::FrequencyResponse:
        // The band is picked by the row's stimulus and lies evenly about the master: master -1.0
        // with a deviation of 2.0 gives -3.0 to 1.0. A stimulus in no band has no limits.
        if (!limits.frequencyResponse || !master) return {};
        if (const FrequencyBand* band = frequencyBandOf(*limits.frequencyResponse, at.table->rows[*at.row].stimulus))
            return {*master - band->deviationDb, *master + band->deviationDb};
        return {};
    case TestKind::ThirdHarmonic: {
        if (!limits.thirdHarmonic) return {};
        const ThirdHarmonicLimits& l = *limits.thirdHarmonic;
        // Limits relative to the master cannot be worked out without one, so only the absolute
        // maximum remains. The 0.0 below therefore stands in only when no relative limit is set.
        if (!master && (l.aboveMasterDb || l.aboveMasterPercent)) return {.upper = l.maximumPercent};
        const double allowed = allowedThirdHarmonicPercent(l, master.value_or(0.0));
        // An allowed value that is not finite means no limit, so it must not be shown as a number.
        return {.upper = std::isfinite(allowed) ? std::optional(allowed) : std::nullopt};
    }
    case TestKind::MaximumOutput:
        if (!limits.maximumOutput || !at.figure) return {};
        return {.lower = minus(master, limits.maximumOutput->belowMasterDb)};
    case TestKind::SpectralNoise:
        if (!limits.spectralNoise || !at.figure) return {};
        if (*at.figure == NoiseRatioFigure) return {.lower = minus(master, limits.spectralNoise->ratioBelowMasterDb)};
        if (*at.figure == HighestNoiseFigure) return {.upper = plus(master, limits.spectralNoise->highestAboveMasterDb)};
        return {};
    case TestKind::FlutterWow:
        if (!limits.flutterWow || !at.row) return {};
        // The table holds the flutter rows first, so a row index below FlutterRows is flutter and
        // the rest are wow.
        return {.upper = *at.row < FlutterRows ? limits.flutterWow->flutterMaximumPercent
                                               : limits.flutterWow->wowMaximumPercent};
    case TestKind::Dropout:
        if (!limits.dropouts) return {};
        return {.upper = at.row ? limits.dropouts->perTimeMaximumCount : limits.dropouts->totalMaximumCount};
    }
    return {};
}

} // namespace qvn
