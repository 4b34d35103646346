/*
 * Produces a set of working files for two simulated rolls, one as the test and one as the master.
 * Each seed gives one set of measurements, whose reply texts go through the same reductions before
 * the curve and value files are written. Frequency response has a reduction of its own and is
 * handled apart; the other five tests run through one table.
 */
#include "charts/simulated_roll_files.h"

#include "charts/chart_fixtures.h"
#include "results/frequency_response_reduction.h"
#include "results/value_list_reduction.h"
#include "results/working_file_names.h"
#include "sim/roll_measurements.h"
#include "support/test_station.h"

namespace qvn::test {

namespace {

// Ties a test kind to the simulator method that gives its reply and to its four output files. The
// method is held as a member pointer, so one row serves both rolls.
struct ValueListFiles {
    TestKind kind;
    std::string (sim::RollMeasurements::*reply)() const;
    const char* curve;
    const char* values;
    const char* masterCurve;
    const char* masterValues;
};

// A further value list test needs only a row here, as the loop below takes everything from the
// table. Within a row the test roll's files come before the master's.
const ValueListFiles ValueLists[] = {
    {TestKind::ThirdHarmonic, &sim::RollMeasurements::thirdHarmonic, files::ThirdHarmonicCurve,
     files::ThirdHarmonicValues, files::MasterThirdHarmonicCurve, files::MasterThirdHarmonicValues},
    {TestKind::MaximumOutput, &sim::RollMeasurements::maximumOutput, files::MaximumOutputCurve,
     files::MaximumOutputValues, files::MasterMaximumOutputCurve, files::MasterMaximumOutputValues},
    {TestKind::SpectralNoise, &sim::RollMeasurements::spectralNoise, files::SpectralNoiseCurve,
     files::SpectralNoiseValues, files::MasterSpectralNoiseCurve, files::MasterSpectralNoiseValues},
    {TestKind::FlutterWow, &sim::RollMeasurements::flutterWow, files::FlutterWowCurve, files::FlutterWowValues,
     files::MasterFlutterWowCurve, files::MasterFlutterWowValues},
    {TestKind::Dropout, &sim::RollMeasurements::dropouts, files::DropoutCurve, files::DropoutValues,
     files::MasterDropoutCurve, files::MasterDropoutValues},
};

} // namespace

void writeSimulatedTestFiles(uint64_t testRollSeed, uint64_t masterRollSeed) {
    const sim::RollMeasurements test(testRollSeed), master(masterRollSeed);
    // The roll number is the last four digits of the seed without leading zeros: 123456 gives
    // "3456" and 10007 gives "7".
    writeFile(files::RollHeader, fixtureHeader(std::to_string(testRollSeed % 10000), "J.SMITH"));
    writeFile(files::MasterHeader, fixtureHeader(std::to_string(masterRollSeed % 10000), "MASTER"));
    const FrequencyResponseTexts testResponse = reduceFrequencyResponseText(test.frequencyResponse());
    const FrequencyResponseTexts masterResponse = reduceFrequencyResponseText(master.frequencyResponse());
    writeFile(files::FrequencyResponseCurve, testResponse.curve);
    writeFile(files::FrequencyResponseValues, testResponse.values);
    writeFile(files::MasterFrequencyResponseCurve, masterResponse.curve);
    writeFile(files::MasterFrequencyResponseValues, masterResponse.values);
    for (const ValueListFiles& f : ValueLists) {
        // Calls the row's method on the test roll; the next line makes the same call on the
        // master, so both replies are reduced alike.
        const ValueListTexts t = reduceValueListText(f.kind, false, (test.*f.reply)());
        const ValueListTexts m = reduceValueListText(f.kind, false, (master.*f.reply)());
        writeFile(f.curve, t.curve);
        writeFile(f.values, t.values);
        writeFile(f.masterCurve, m.curve);
        writeFile(f.masterValues, m.values);
    }
}

} // namespace qvn::test
