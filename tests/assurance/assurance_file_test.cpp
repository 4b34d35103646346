// "assurance.toml": the default init writes reads as the defaults it says;
// references, tolerances and calibration dates read back as written; a file
// that would judge wrongly is refused with its place.
#include "assurance/assurance_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace qvn {
namespace {

TEST(AssuranceFile, TheDefaultReadsAsItsComments) {
    const AssuranceReading r = parseAssurance(DefaultAssuranceText);
    // An empty problem means the text was accepted. The test stops here otherwise, since the
    // settings of a refused text say nothing about the defaults.
    ASSERT_EQ(r.problem, "");
    EXPECT_EQ(r.settings.verificationIntervalHours, 8);
    // One entry per measurement, in the order of MeasurementCount's indexes: frequency response,
    // third harmonic, compression, spectral noise, flutter and wow, dropouts. A new measurement
    // needs its value here too, because the loop indexes this array up to that count.
    const double tolerances[] = {0.5, 0.2, 0.5, 1.0, 0.02, 10};
    for (size_t m = 0; m < MeasurementCount; ++m) EXPECT_EQ(r.settings.tolerances[m], tolerances[m]) << m;
    EXPECT_TRUE(r.settings.references.empty()) << "no reference until one is accepted";
    EXPECT_TRUE(r.settings.calibrations.empty()) << "the examples are comments";
}

TEST(AssuranceFile, ReadsReferencesAndCalibrationDates) {
    // The reference names a coater but no machine, and its figures table belongs to the
    // [[reference]] entry opened last. "dp_total" is written as a whole number and must still read
    // as a double.
    const AssuranceReading r = parseAssurance(R"(version = 1
verification_interval_hours = 12
[calibration]
audio_test_set = { address = 28, due = 2027-06-30 }
[[reference]]
roll_number = "REF1"
coater = "45"
record = 12
[reference.figures]
"fr_1kHz" = -0.2
"dp_total" = 45
)");
    ASSERT_EQ(r.problem, "");
    EXPECT_EQ(r.settings.verificationIntervalHours, 12);
    ASSERT_EQ(r.settings.calibrations.size(), 1u);
    const InstrumentCalibration& c = r.settings.calibrations[0];
    EXPECT_EQ(c.device, "audio_test_set");
    EXPECT_EQ(c.address, 28);
    EXPECT_EQ(std::tuple(c.year, c.month, c.day), std::tuple(2027, 6, 30));
    ASSERT_EQ(r.settings.references.size(), 1u);
    const ReferenceRoll& ref = r.settings.references[0];
    EXPECT_EQ(ref.acceptedRecord, 12);
    auto figures = ref.figures; // a TOML table has no order
    std::sort(figures.begin(), figures.end());
    EXPECT_EQ(figures, (std::vector<std::pair<std::string, double>>{{"dp_total", 45}, {"fr_1kHz", -0.2}}));
    // "OX1" stands nowhere in the text, so a field the reference leaves out does not prevent a
    // match, while a coater it does give must agree. The result points into r.settings and is
    // valid only as long as r is.
    EXPECT_EQ(referenceFor(r.settings, "OX1", "45", "REF1"), &ref);
    EXPECT_EQ(referenceFor(r.settings, "OX1", "46", "REF1"), nullptr) << "another coater's roll of that number";
    EXPECT_EQ(referenceFor(r.settings, "OX1", "45", "REF2"), nullptr);
}

TEST(AssuranceFile, RefusesWhatWouldJudgeWrongly) {
    const std::pair<const char*, const char*> cases[] = {
        {"version = 2\n", "version must be 1"},
        {"version = 1\n[verification]\nmaximum_output_db = -0.5\n", "line 3, column 21: maximum_output_db must be"},
        {"version = 1\nverification_interval_hours = nan\n", "verification_interval_hours must be a finite number"},
        {"version = 1\n[calibration]\ntransport = { address = 4, due = \"soon\" }\n", "calibration.transport must be"},
        {"version = 1\n[[reference]]\nrecord = 3\n", "a reference needs its roll_number"},
        {"version = 1\n[verification\n", "assurance.toml line 2"},
    };
    for (const auto& [text, problem] : cases) {
        const AssuranceReading r = parseAssurance(text);
        EXPECT_NE(r.problem.find(problem), std::string::npos) << text << " gave: " << r.problem;
        // Holds even where a [[reference]] was already begun, as in the case that has a record but
        // no roll number.
        EXPECT_TRUE(r.settings.references.empty());
    }
}

} // namespace
} // namespace qvn
