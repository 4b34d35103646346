/*
 * Compares the roll under test with its master row by row, each row allowed the deviation of the
 * band its frequency falls in. The frequency comes from the row's position, not from the value
 * text, so RowFrequencies must keep the order of the value table. Unlike the checks against
 * absolute maxima, this one needs a reading from both rolls.
 */
#include "verdict/frequency_response_verdict.h"

#include "verdict/measurement_judgement.h"
#include "verdict/value_reading.h"

#include <array>
#include <cmath>

namespace qvn {

namespace {

struct RowFrequency {
    double hz;
    const char* label;
};

// The labelled frequencies of the value table's rows, 20 kHz first.
constexpr std::array<RowFrequency, FrequencyResponseRows> RowFrequencies{{
    {20000, "20kHz"}, {16500, "16.5kHz"}, {14500, "14.5kHz"}, {12000, "12kHz"}, {10000, "10kHz"}, {8300, "8.3kHz"},
    {6500, "6.5kHz"}, {4000, "4kHz"},     {2000, "2kHz"},     {1000, "1kHz"},   {500, "500Hz"},   {250, "250Hz"},
    {120, "120Hz"},   {65, "65Hz"},       {50, "50Hz"},       {40, "40Hz"},
}};

// Both ends of a band are inclusive, so 10000 Hz lies in 40-10000 as well as 10000-20000 and takes
// whichever is listed first. The pointer refers into limits.bands and is good only while that list
// is unchanged.
const FrequencyBand* bandOf(const FrequencyResponseLimits& limits, double hz) {
    for (const FrequencyBand& band : limits.bands)
        if (hz >= band.fromHz && hz <= band.toHz) return &band;
    return nullptr;
}

} // namespace

MeasurementVerdict judgeFrequencyResponse(std::string_view testValues, std::string_view masterValues,
                                          const FrequencyResponseLimits& limits) {
    MeasurementJudgement judgement(TestKind::FrequencyResponse);
    const auto test = rowReadings(testValues, FrequencyResponseRows);
    const auto master = rowReadings(masterValues, FrequencyResponseRows);
    for (size_t r = 0; r < FrequencyResponseRows; ++r) {
        // A frequency no band covers is not judged.
        const FrequencyBand* band = bandOf(limits, RowFrequencies[r].hz);
        if (!band) continue;
        // A gap on either side leaves no difference to judge; the remaining rows are still
        // compared.
        if (!test[r] || !master[r]) {
            judgement.noData();
            continue;
        }
        // A hair of slack, so a deviation written as exactly the limit passes.
        if (std::fabs(*test[r] - *master[r]) > band->deviationDb + 1e-9)
            judgement.fail({.row = r, .label = RowFrequencies[r].label, .value = decimalText(*test[r], 1),
                            .unit = "dB", .master = decimalText(*master[r], 1),
                            .allowed = "±" + decimalText(band->deviationDb, 1)});
    }
    return judgement.result();
}

} // namespace qvn
