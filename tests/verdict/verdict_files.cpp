/*
 * Makes value files in memory and sends them through the same row reading and judging as a roll.
 * Generated lines are joined into file text, valueRows turns the text back into rows, and
 * judgeTest compares the two rolls. The files are indexed both by place in JudgedMeasurements and
 * by enumerator number, so the two orders must agree.
 */
#include "verdict/verdict_files.h"

#include "measurement/row_table.h"
#include "measurement/value_reading.h"

#include <cstdio>

namespace qvn::test {

namespace {

std::vector<std::string> lines(size_t count, const char* format, double first, double step) {
    std::vector<std::string> out;
    for (size_t i = 0; i < count; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, format, first + step * static_cast<double>(i));
        out.push_back(text);
    }
    return out;
}

} // namespace

std::vector<std::string> masterValueLines(TestKind measurement) {
    switch (measurement) {
    case TestKind::FrequencyResponse: return lines(16, "%+.1f", -1.4, 0.1);
    case TestKind::ThirdHarmonic: return lines(31, "%.2f%%", 3.1, -0.1);
    case TestKind::MaximumOutput: return lines(21, "%+.1f", 9.0, -0.4);
    case TestKind::SpectralNoise: return lines(31, "%.1f", -70.0, -0.3);
    case TestKind::FlutterWow: return lines(27, "%.3f%%", 0.010, 0.001);
    case TestKind::Dropout: break;
    }
    // Dropout breaks out of the switch to here: with a step of 0, all 37 lines read 2.
    return lines(37, "%.0f", 2, 0);
}

std::string valueFile(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

MeasurementValues masterValues() {
    MeasurementValues values;
    for (size_t i = 0; i < MeasurementCount; ++i) values[i] = valueFile(masterValueLines(JudgedMeasurements[i]));
    return values;
}

MeasurementValues withLine(TestKind measurement, size_t row, const std::string& line) {
    MeasurementValues values = masterValues();
    auto changed = masterValueLines(measurement);
    // The row counts from 0 and is not checked, so it must be below the measurement's line count.
    changed[row] = line;
    values[static_cast<size_t>(measurement)] = valueFile(changed);
    return values;
}

RollResults rollOf(const MeasurementValues& values) {
    RollResults roll;
    for (size_t i = 0; i < MeasurementCount; ++i) {
        MeasurementData& data = roll.measurements[i];
        data.valuesRead = true;
        data.rows = valueRows(values[i], rowTable(JudgedMeasurements[i]).rows.size());
    }
    return roll;
}

TestVerdict judgeValues(const MeasurementValues& test, const MeasurementValues& master, const Limits& limits) {
    return judgeTest(rollOf(test), rollOf(master), limits);
}

} // namespace qvn::test
