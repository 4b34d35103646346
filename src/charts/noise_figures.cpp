/*
 * Works out the figures of the noise block from a curve file's content. The extremes read the
 * first 31 lines as signed numbers, while the ratio cuts the same content into pieces without
 * signs and uses only their integer parts. Each file version reads the file and passes its content
 * on, with empty content for one that cannot be read.
 */
#include "charts/noise_figures.h"

#include "charts/significant_digits.h"
#include "results/working_file_io.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <vector>

namespace qvn {

namespace {

// Cutting at the minus signs too drops the signs of the (negative) levels.
constexpr std::string_view RatioSeparators = "\"-\n";
constexpr double RatioNumerator = 1230.0;

// Leading blanks, an optional plus sign, then decimal digits up to the first
// other character: 72.9 counts 72. Saturates rather than overflowing.
int leadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    // Held at INT_MAX after each digit, so the next value * 10 + 9 still fits a long long however
    // many digits follow, and the cast to int at the end loses nothing.
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(value);
}

} // namespace

NoiseExtremes noiseExtremes(const std::string& curveFile) {
    return noiseExtremesOf(readWorkingFile(curveFile).value_or(std::string{}));
}

NoiseExtremes noiseExtremesOf(std::string_view curveContent) {
    const std::vector<std::string_view> lines = splitLineViews(curveContent);
    NoiseExtremes extremes;
    for (size_t band = 0; band < NoiseBands; ++band) {
        // The loop runs over all 31 bands even in a short file. With 30 negative levels the
        // missing last one counts 0 and becomes the highest.
        const float value = band < lines.size() ? static_cast<float>(lineValue(lines[band])) : 0.0f;
        // The first band replaces the zeros the struct starts with. Otherwise a file of negative
        // levels only would report 0 as its highest.
        if (band == 0) extremes.lowest = extremes.highest = value;
        extremes.lowest = std::min(extremes.lowest, value);
        extremes.highest = std::max(extremes.highest, value);
    }
    return extremes;
}

std::optional<double> signalToNoiseRatio(const std::string& curveFile) {
    return signalToNoiseRatioOf(readWorkingFile(curveFile).value_or(std::string{}));
}

std::optional<double> signalToNoiseRatioOf(std::string_view curveContent) {
    const std::vector<std::string_view> pieces = splitPieceViews(curveContent, RatioSeparators);
    double sum = 0.0;
    // A piece without leading digits adds 0. As an example, 31 bands of -64.9 count 64 each: the
    // roots add up to 31 * 8 = 248, and 1230 / sqrt(248) is about 78.1.
    for (size_t band = 0; band < NoiseBands && band < pieces.size(); ++band)
        sum += std::sqrt(static_cast<double>(leadingInteger(pieces[band])));
    // The exact comparison is enough: a band adds either 0 or at least 1, so the sum is 0 only
    // when no band counted.
    if (sum == 0.0) return std::nullopt;
    return RatioNumerator / std::sqrt(sum);
}

std::string signalToNoiseText(const std::string& curveFile) {
    const auto ratio = signalToNoiseRatio(curveFile);
    return ratio ? formatSignificant(*ratio, NoiseRatioDigits) : NoRatioText;
}

} // namespace qvn
