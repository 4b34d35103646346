// A reference roll's test against its accepted figures: within the
// tolerance it passes; a figure further off fails and is named with its
// accepted value; a figure without a number is NO DATA; a measurement without
// a tolerance is not judged, and so the verification is no pass.
#include "assurance/reference_verification.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Builds a test in which only the 10 kHz compression and the signal to noise ratio vary. The other
// figures equal their accepted values, so a drift can come only from the arguments.
KeyFigures figures(const std::string& compression10k, const std::string& ratio) {
    KeyFigures all(MeasurementCount);
    const char* groups[] = {"frequency response", "third harmonic", "compression", "spectral noise", "flutter and wow",
                            "dropouts"};
    // Groups stand in the same order as the tolerances. Third harmonic, flutter and wow, and
    // dropouts keep an empty list of figures.
    for (size_t m = 0; m < MeasurementCount; ++m) all[m].measurement = groups[m];
    all[0].figures = {{"fr_1kHz", "1kHz", "+0.2", ""}};
    all[2].figures = {{"mo_compression_10000Hz", "1 dB compression 10,000Hz", compression10k, ""},
                      {"mo_compression_1000Hz", "1 dB compression 1,000Hz", "3.98571", ""}};
    all[3].figures = {{"sn_ratio", "signal to noise ratio", ratio, ""}};
    return all;
}

// Has an accepted value for each figure that figures() fills in. Its roll number and record 7 come
// back in the verdict's judgedAgainst text.
const ReferenceRoll Reference{"", "", "REF1", 7,
                              {{"fr_1kHz", 0.2}, {"mo_compression_10000Hz", 9.32857},
                               {"mo_compression_1000Hz", 3.98571}, {"sn_ratio", 70.0}}};

AssuranceSettings tolerances() {
    AssuranceSettings settings;
    settings.tolerances = {0.5, 0.2, 0.5, 1.0, 0.02, 10};
    return settings;
}

TEST(ReferenceVerification, PassesWithinTheToleranceAndNamesWhatDriftedBeyondIt) {
    // Compression may differ by 0.5 and the ratio by 1.0, in either direction. 9.82857 is 0.5 off
    // and 69.0 is 1.0 off, so both pass; 10.3286 is about 0.97 off and 68.5 is 1.5 off, so each
    // fails alone. NODA is not a drift, so its list stays empty.
    const struct {
        const char* compression;
        const char* ratio;
        Verdict verdict;
        std::vector<std::string> drifted;
    } cases[] = {
        {"9.32857", "70", Verdict::Pass, {}},
        {"9.82857", "69.0", Verdict::Pass, {}}, // both at their tolerance's edge
        {"10.3286", "70", Verdict::Fail, {"1 dB compression 10,000Hz"}},
        {"9.32857", "68.5", Verdict::Fail, {"signal to noise ratio"}},
        {"9.32857", "NODA", Verdict::NoData, {}},
    };
    for (const auto& c : cases) {
        const TestVerdict v = verifyReference(figures(c.compression, c.ratio), Reference, tolerances());
        EXPECT_EQ(v.verdict, c.verdict) << c.compression << " " << c.ratio;
        EXPECT_EQ(driftedFigures(v), c.drifted) << c.compression << " " << c.ratio;
        EXPECT_EQ(v.judgedAgainst, "reference REF1 (record 7)");
    }
    AssuranceSettings unchecked = tolerances();
    // Takes away the third harmonic tolerance. That group has no figures in any case here, and the
    // first case above still passes, so it is the missing tolerance that leaves the measurement
    // unjudged.
    unchecked.tolerances[1].reset();
    const TestVerdict partly = verifyReference(figures("9.32857", "70"), Reference, unchecked);
    EXPECT_EQ(partly.of(TestKind::ThirdHarmonic).verdict, Verdict::NotJudged) << "no tolerance, no judgement";
    EXPECT_EQ(partly.verdict, Verdict::NotJudged) << "a verification that left a measurement unchecked is no pass";
    const TestVerdict drifted = verifyReference(figures("10.3286", "70"), Reference, tolerances());
    // Uses at(), which throws on an empty list, so a missing failing row ends the test with an
    // error instead of reading past the end.
    const FailingRow& row = drifted.of(TestKind::MaximumOutput).failingRows.at(0);
    EXPECT_EQ(row.value, "10.3286");
    EXPECT_EQ(row.master, "9.32857") << "the accepted value stands where the master's would";
    // The tolerance at index 2, the compression group, written as text for the report row.
    EXPECT_EQ(row.allowed, "±0.5");
    EXPECT_EQ(row.unit, "dBm");
}

} // namespace
} // namespace qvn
