#include "results/frequency_response_reduction.h"

#include "results/no_data_marks.h"
#include "results/reduction_files.h"
#include "results/working_file_io.h"
#include "results/working_file_names.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace qvn {

namespace {

// One token per point of the sweep, 20 kHz down to 40 Hz.
constexpr ReplyLimits SweepLimits{.textChars = 1614, .tokenCount = 101, .tokenChars = 19};
// The cleaned capture holds at most one cut token a line, and a replaced point
// can be longer than its raw token ("HIGH"), so it gets room for all of them.
constexpr ReplyLimits CleanedLimits{
    .textChars = SweepLimits.tokenCount * (SweepLimits.tokenChars + 1),
    .tokenCount = SweepLimits.tokenCount,
    .tokenChars = SweepLimits.tokenChars};

// A level is "+0.0dB": sign, digit, point, digit; the first four characters are all of its precision.
constexpr size_t LevelChars = 4;
// What follows the level ("dB" and a blank) is dropped; the next eight characters are the tail.
constexpr size_t TailStart = 6;
constexpr size_t TailChars = 8;
constexpr std::string_view ReplacementLevel = "+0.0dB";

// The points labelled on the charts: 20 kHz, 16.5 kHz, ... 50 Hz, 40 Hz.
constexpr std::array<size_t, 16> LabelledPoints{0, 3, 5, 8, 11, 14, 18, 26, 37, 48, 59, 70, 82, 92, 96, 100};

std::string_view firstChars(std::string_view text, size_t count) { return text.substr(0, count); }

std::string tailOf(std::string_view token) {
    return token.size() > TailStart ? std::string(token.substr(TailStart, TailChars)) : std::string();
}

struct CleanedSweep {
    std::string cleanedCapture;
    std::string noData;
};

// Pass 1: points without data get level zero and keep their tail; the tails
// also go to the no-data file.
CleanedSweep cleanSweep(std::string_view capture) {
    CleanedSweep out;
    for (const std::string& token : limitedTokens(capture, SweepLimits)) {
        if (marksMissingData(token)) {
            const std::string tail = tailOf(token);
            out.cleanedCapture += ReplacementLevel;
            out.cleanedCapture += tail;
            out.noData += tail;
            out.noData += '\n';
        } else {
            out.cleanedCapture += firstChars(token, SweepLimits.tokenChars);
        }
        out.cleanedCapture += '\n';
    }
    return out;
}

std::string curveLine(std::string_view token) {
    float level = static_cast<float>(parseLeadingDecimal(firstChars(token, LevelChars)));
    if (level == 0.0f) level = 0.0f; // "-0.0dB" is level zero, written without a sign
    char text[32];
    std::snprintf(text, sizeof text, "%.6f\n", static_cast<double>(level));
    return text;
}

// Pass 2: one level a line from the cleaned capture.
std::string sweepCurve(std::string_view cleanedCapture) {
    std::string curve;
    for (const std::string& token : limitedTokens(cleanedCapture, CleanedLimits)) curve += curveLine(token);
    return curve;
}

// Pass 3: the labelled levels as the raw capture has them, so a point without
// data shows its mark; a point beyond the reply gives an empty line.
std::string sweepValues(std::string_view capture) {
    const std::vector<std::string> tokens = limitedTokens(capture, SweepLimits);
    std::string values;
    for (const size_t point : LabelledPoints) {
        if (point < tokens.size()) values += firstChars(tokens[point], LevelChars);
        values += '\n';
    }
    return values;
}

} // namespace

void reduceFrequencyResponse(bool single) {
    const files::FrequencyResponseFiles& names =
        single ? files::SingleFrequencyResponseFiles : files::AutomaticFrequencyResponseFiles;
    const FrequencyResponseTexts texts = reduceFrequencyResponseText(readReductionFile(names.capture));
    writeReductionFiles({{names.cleanedCapture, texts.cleanedCapture},
                         {names.noData, texts.noData},
                         {names.curve, texts.curve},
                         {names.values, texts.values}});
}

FrequencyResponseTexts reduceFrequencyResponseText(std::string_view capture) {
    CleanedSweep cleaned = cleanSweep(capture);
    std::string curve = sweepCurve(cleaned.cleanedCapture);
    return {std::move(cleaned.cleanedCapture), std::move(cleaned.noData), std::move(curve), sweepValues(capture)};
}

} // namespace qvn
