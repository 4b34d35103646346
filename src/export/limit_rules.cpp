/*
 * Puts into words the limit that one table row or derived figure was held to. limitRule chooses by
 * measurement and either builds the phrase itself or leaves it to a helper. Wherever nothing
 * applies the answer is nullopt: the measurement's limits are absent, the single limit is unset,
 * or the row or figure is not one that is judged. Nothing is kept between calls.
 */
#include "export/limit_rules.h"

#include "measurement/row_table.h"
#include "verdict/measurement_judgement.h"

namespace qvn {

namespace {

std::optional<std::string> atMost(const std::optional<double>& limit, int decimals) {
    if (!limit) return std::nullopt;
    return "at most " + decimalText(*limit, decimals);
}

std::optional<std::string> frequencyResponseRule(const std::optional<FrequencyResponseLimits>& limits, size_t r) {
    if (!limits) return std::nullopt;
    // r is used as an index without a check, so it must be a row of the frequency response table.
    // Both ends of a band belong to it: with bands 100 to 1000 and 1000 to 5000, the 1000 Hz row
    // takes the deviation of the first.
    const double hz = rowTable(TestKind::FrequencyResponse).rows[r].stimulus;
    // The first band that holds the row counts, as when it is judged.
    for (const FrequencyBand& band : limits->bands)
        if (hz >= band.fromHz && hz <= band.toHz) return "±" + decimalText(band.deviationDb, 1);
    return std::nullopt;
}

// The lowest of the three bounds counts; each is named.
std::optional<std::string> thirdHarmonicRule(const std::optional<ThirdHarmonicLimits>& limits) {
    if (!limits) return std::nullopt;
    std::string bounds;
    // Puts a comma before each bound but the first: 10 percent and 3 dB above the master give "at
    // most 10.00, master +3.0 dB".
    const auto add = [&bounds](const std::string& bound) { bounds += (bounds.empty() ? "" : ", ") + bound; };
    if (limits->maximumPercent) add(decimalText(*limits->maximumPercent, 2));
    if (limits->aboveMasterDb) add("master +" + decimalText(*limits->aboveMasterDb, 1) + " dB");
    if (limits->aboveMasterPercent) add("master +" + decimalText(*limits->aboveMasterPercent, 2));
    // Limits may be present with all three bounds unset; without this the row would read "at most
    // " and nothing after it.
    if (bounds.empty()) return std::nullopt;
    return "at most " + bounds;
}

// Each figure has its own limit, and one that is unset, or any other figure, falls through to
// nullopt.
std::optional<std::string> spectralNoiseRule(const std::optional<SpectralNoiseLimits>& limits, size_t figure) {
    if (!limits) return std::nullopt;
    if (figure == HighestNoiseFigure && limits->highestAboveMasterDb)
        return "at most master +" + decimalText(*limits->highestAboveMasterDb, 1);
    if (figure == NoiseRatioFigure && limits->ratioBelowMasterDb)
        return "at least master -" + decimalText(*limits->ratioBelowMasterDb, 1);
    return std::nullopt;
}

} // namespace

std::optional<std::string> limitRule(const Limits& limits, TestKind measurement, size_t r,
                                     std::optional<size_t> figure) {
    switch (measurement) {
    case TestKind::FrequencyResponse: return figure ? std::nullopt : frequencyResponseRule(limits.frequencyResponse, r);
    case TestKind::ThirdHarmonic: return figure ? std::nullopt : thirdHarmonicRule(limits.thirdHarmonic);
    case TestKind::MaximumOutput:
        // Only the compression figures are judged, not the table's rows.
        if (!figure || !limits.maximumOutput || !limits.maximumOutput->belowMasterDb) return std::nullopt;
        return "at least master -" + decimalText(*limits.maximumOutput->belowMasterDb, 1);
    case TestKind::SpectralNoise: return figure ? spectralNoiseRule(limits.spectralNoise, *figure) : std::nullopt;
    case TestKind::FlutterWow:
        if (figure || !limits.flutterWow) return std::nullopt;
        // The table holds the flutter rows first, so a row below FlutterRows takes the flutter
        // limit and the rest take the wow limit.
        return atMost(r < FlutterRows ? limits.flutterWow->flutterMaximumPercent : limits.flutterWow->wowMaximumPercent,
                      3);
    case TestKind::Dropout:
        if (!limits.dropouts) return std::nullopt;
        // Here a figure has a rule as well as a row: the figure gets the limit of the total, a row
        // the limit per time. Both are counts, hence no decimals.
        return atMost(figure ? limits.dropouts->totalMaximumCount : limits.dropouts->perTimeMaximumCount, 0);
    }
    return std::nullopt;
}

} // namespace qvn
