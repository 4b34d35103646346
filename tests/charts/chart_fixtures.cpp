/*
 * Writes a full set of sample chart files, computed from formulas so that every run gives the same
 * contents. For each measurement one list of numbers is turned into two files, a curve to be drawn
 * and the values to be printed, so the two agree. The roll, master, single and comparison sets use
 * the same formulas with different parameters, which keeps their curves apart. The files go
 * through test::writeFile, so a test needs its station directory in place before it calls
 * writeChartFixtures.
 */
#include "charts/chart_fixtures.h"

#include "results/working_file_names.h"
#include "support/test_station.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace qvn::test {

namespace {

// The format must take exactly one double. Text beyond 31 characters would be cut.
std::string number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// `count` values of f(i), i counted in file order.
std::vector<std::string> series(int count, const char* format, const std::function<double(int)>& f) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(number(format, f(i)));
    return out;
}

std::vector<std::string> withSuffix(std::vector<std::string> lines, const std::string& suffix) {
    for (auto& l : lines) l += suffix;
    return lines;
}

// The 16 value lines take these tokens of the 101-point sweep.
constexpr int LabelledTokens[16] = {0, 3, 5, 8, 11, 14, 18, 26, 37, 48, 59, 70, 82, 92, 96, 100};

// A frequency response level at token i (20 kHz first): a gentle top-end roll-off.
double frequencyLevel(int i, double rollOff, double ripple) {
    // At token 0 the first term is the full roll-off, so 3.0 gives a level of -3.0; it fades
    // towards token 100, where the last term takes off 0.4 instead.
    return -rollOff * std::exp(-i / 12.0) + ripple * std::sin(i / 7.0) - 0.4 * std::exp(-(100 - i) / 6.0);
}

// Writes 101 curve lines and 16 value lines. A noDataLine of 0 to 15 puts NODA on that value line
// while the curve keeps its number; -1 matches no line.
void writeFrequencyResponse(const char* curve, const char* values, double rollOff, double ripple, int noDataLine) {
    // Levels are rounded to one decimal first and both files are made from the rounded text. Token
    // 0 at -3.0 becomes -3.000000 in the curve and -3.0 in the values.
    const auto levels = series(101, "%.1f", [&](int i) { return frequencyLevel(i, rollOff, ripple); });
    std::vector<std::string> curveLines, valueLines;
    for (const auto& l : levels) curveLines.push_back(number("%.6f", std::stod(l)));
    for (int line = 0; line < 16; ++line) {
        const double level = std::stod(levels[static_cast<size_t>(LabelledTokens[line])]);
        valueLines.push_back(line == noDataLine ? "NODA" : number("%+.1f", level));
    }
    writeFile(curve, linesOf(curveLines));
    writeFile(values, linesOf(valueLines));
}

void writeValueList(const char* curve, const char* values, const std::vector<std::string>& fields,
                    const std::string& suffix) {
    writeFile(curve, linesOf(fields));
    // Only the value file gets the suffix; the curve file holds bare numbers.
    writeFile(values, linesOf(withSuffix(fields, suffix)));
}

// At breakLevel the result is 0.12 + 0.3 = 0.42, and a higher breakLevel gives less distortion on
// each line. With 14, the first line at +20 dB is 0.12 + 0.3 * exp(2), written as 2.34.
void writeThirdHarmonic(const char* curve, const char* values, double breakLevel) {
    // Line k belongs to +20 dB - (k - 1) dB; distortion rises steeply near saturation.
    writeValueList(curve, values, series(31, "%.2f", [&](int i) {
                       const double level = 20 - i;
                       return 0.12 + 0.3 * std::exp((level - breakLevel) / 3.0);
                   }), "%");
}

void writeMaximumOutput(const char* curve, const char* values, double top) {
    writeValueList(curve, values, series(21, "%.1f", [&](int i) { return top - 0.9 * i + 0.05 * i * i / 20; }), "");
}

// A dip of 6 below the floor centred on i = 18, with a small ripple from the cosine term. Dividing
// by 6.0 keeps the fraction that integer division would drop.
void writeSpectralNoise(const char* curve, const char* values, double floor) {
    writeValueList(curve, values, series(31, "%.1f", [&](int i) {
                       return floor - 6.0 * std::exp(-std::pow((i - 18) / 6.0, 2)) + 0.3 * std::cos(i);
                   }), "");
}

// A bump centred on i = 14, where scale 1.0 gives 0.040% and scale 0.8 gives 0.032%; far from it
// the value nears 0.010 times the scale.
void writeFlutterWow(const char* curve, const char* values, double scale) {
    writeValueList(curve, values, series(27, "%.3f", [&](int i) {
                       return scale * (0.010 + 0.030 * std::exp(-std::pow((i - 14) / 5.0, 2)));
                   }), "%");
}

// Integer arithmetic that yields uneven whole counts from 0 to 8 for a base of 0 or more. Base 2
// starts 2, 7, 3.
void writeDropouts(const char* curve, const char* values, int count, int base) {
    writeValueList(curve, values, series(count, "%.0f", [&](int i) { return (base + 3 * i + (i * 7) % 5) % 9; }),
                   "");
}

} // namespace

// The last line is closed with a newline too, and an empty list gives an empty text.
std::string linesOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Twelve lines, one header item each. Only the last two vary, so a roll is recognised by its
// number and operator.
std::string fixtureHeader(const std::string& rollNumber, const std::string& operatorName) {
    return linesOf({"Ja02/80", "02:03", "OX4711", "AUDIO456", "3.5", "0", "1.5MIL", "12", "C2", "10.5",
                    rollNumber, operatorName});
}

void writeChartFixtures() {
    using namespace files;
    writeFile(RollHeader, fixtureHeader("1234", "J.SMITH"));
    // Spelled out because the master differs in date, time, batch and other items that
    // fixtureHeader keeps fixed.
    writeFile(MasterHeader, linesOf({"De14/79", "16:40", "OX4690", "AUDIO456", "3.5", "0", "1.5MIL", "11", "C1",
                                     "10.5", "0977", "MASTER"}));
    writeFrequencyResponse(FrequencyResponseCurve, FrequencyResponseValues, 3.0, 0.4, 3);
    writeFrequencyResponse(MasterFrequencyResponseCurve, MasterFrequencyResponseValues, 2.2, 0.25, -1);
    writeThirdHarmonic(ThirdHarmonicCurve, ThirdHarmonicValues, 14);
    writeThirdHarmonic(MasterThirdHarmonicCurve, MasterThirdHarmonicValues, 15.5);
    writeMaximumOutput(MaximumOutputCurve, MaximumOutputValues, 12.4);
    writeMaximumOutput(MasterMaximumOutputCurve, MasterMaximumOutputValues, 13.1);
    writeSpectralNoise(SpectralNoiseCurve, SpectralNoiseValues, -64.5);
    writeSpectralNoise(MasterSpectralNoiseCurve, MasterSpectralNoiseValues, -66.0);
    writeFlutterWow(FlutterWowCurve, FlutterWowValues, 1.0);
    writeFlutterWow(MasterFlutterWowCurve, MasterFlutterWowValues, 0.8);
    writeDropouts(DropoutCurve, DropoutValues, 37, 2);
    writeDropouts(MasterDropoutCurve, MasterDropoutValues, 37, 0);

    // Each of these eight headers has its own roll number, so a chart that reads the wrong header
    // shows it.
    writeFile(SingleFrequencyResponseHeader, fixtureHeader("2001", "A.JONES"));
    writeFile(SingleThirdHarmonicHeader, fixtureHeader("2002", "A.JONES"));
    writeFile(SingleSpectralNoiseHeader, fixtureHeader("2003", "A.JONES"));
    writeFile(SingleDropoutHeader, fixtureHeader("2004", "A.JONES"));
    writeFile(ComparisonFrequencyResponseHeader, fixtureHeader("1999", "B.BROWN"));
    writeFile(ComparisonThirdHarmonicHeader, fixtureHeader("1998", "B.BROWN"));
    writeFile(ComparisonSpectralNoiseHeader, fixtureHeader("1997", "B.BROWN"));
    writeFile(ComparisonDropoutHeader, fixtureHeader("1996", "B.BROWN"));
    writeFrequencyResponse(SingleFrequencyResponseCurve, SingleFrequencyResponseValues, 2.8, 0.3, -1);
    writeFrequencyResponse(ComparisonFrequencyResponseCurve, ComparisonFrequencyResponseValues, 2.0, 0.2, -1);
    writeThirdHarmonic(SingleThirdHarmonicCurve, SingleThirdHarmonicValues, 13.5);
    writeThirdHarmonic(ComparisonThirdHarmonicCurve, ComparisonThirdHarmonicValues, 15);
    writeSpectralNoise(SingleSpectralNoiseCurve, SingleSpectralNoiseValues, -63.8);
    writeSpectralNoise(ComparisonSpectralNoiseCurve, ComparisonSpectralNoiseValues, -65.2);
    // These two sets have 27 lines where the roll and master have 37. Bases 1 and 4 differ by 3
    // modulo 9, so the two lists differ on every line.
    writeDropouts(SingleDropoutCurve, SingleDropoutValues, 27, 1);
    writeDropouts(ComparisonDropoutCurve, ComparisonDropoutValues, 27, 4);
}

} // namespace qvn::test
