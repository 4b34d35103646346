// The verdict in the operator's words, and kept as text with a stored test.
#include "verdict/verdict_text.h"

#include "verdict/verdict_record.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// A failing verdict put together by hand, without judging: every measurement is set to pass, then
// frequency response and dropouts are overwritten as failures. The overall verdict is set
// separately, because nothing here derives it from the measurements.
TestVerdict failingVerdict() {
    TestVerdict verdict = notJudged();
    for (MeasurementVerdict& m : verdict.measurements) m.verdict = Verdict::Pass;
    MeasurementVerdict& fr = verdict.measurements[static_cast<size_t>(TestKind::FrequencyResponse)];
    fr.verdict = Verdict::Fail;
    // The figures agree with a real failure: -2.7 against -1.4 is 1.3 off, outside ±1.0, and so is
    // -2.6 against -1.3.
    fr.failingRows = {{TestKind::FrequencyResponse, 1, "16.5kHz", "-2.7", "dB", "-1.4", "±1.0"},
                      {TestKind::FrequencyResponse, 2, "14.5kHz", "-2.6", "dB", "-1.3", "±1.0"}};
    MeasurementVerdict& dp = verdict.measurements[static_cast<size_t>(TestKind::Dropout)];
    dp.verdict = Verdict::Fail;
    // One more than the 150 allowed. This limit is a ceiling, so the master's 22 is shown but does
    // not set it.
    dp.failingRows = {{TestKind::Dropout, 11, "all times", "151", "dropouts", "22", "at most 150"}};
    verdict.verdict = Verdict::Fail;
    verdict.limitsHash = "fnv1a64:0123456789abcdef";
    return verdict;
}

// The order matters as well as the wording: rows follow the order of the measurements, and only
// the first shares a line with the verdict.
TEST(VerdictText, TheReviewLineNamesTheFirstFailingRowAndTheNextLinesTheOthers) {
    const std::vector<std::string> expected{
        "Verdict: FAIL - frequency response at 16.5kHz: -2.7 dB, master -1.4, allowed ±1.0",
        "frequency response at 14.5kHz: -2.6 dB, master -1.3, allowed ±1.0",
        "dropouts at all times: 151 dropouts, master 22, allowed at most 150"};
    EXPECT_EQ(verdictLines(failingVerdict()), expected);
    EXPECT_EQ(verdictLines(notJudged()), std::vector<std::string>{"Verdict: NOT JUDGED"});
}

// The brackets hold only the measurements whose verdict explains the overall one. Passing
// measurements are left out, and without a judgement there are no brackets at all.
TEST(VerdictText, TheFinishedNoticeNamesTheVerdictAndTheMeasurementsBehindIt) {
    EXPECT_EQ(finishedVerdictText(failingVerdict()), "Verdict: FAIL (frequency response, dropouts)");
    TestVerdict noData = notJudged();
    for (MeasurementVerdict& m : noData.measurements) m.verdict = Verdict::Pass;
    noData.measurements[static_cast<size_t>(TestKind::SpectralNoise)].verdict = Verdict::NoData;
    noData.verdict = Verdict::NoData;
    EXPECT_EQ(finishedVerdictText(noData), "Verdict: NO DATA (spectral noise)");
    EXPECT_EQ(finishedVerdictText(notJudged()), "Verdict: NOT JUDGED");
}

// Compares whole verdicts, so a field lost in writing or reading breaks the equality, including
// the failing rows and the limits hash.
TEST(VerdictRecord, AStoredVerdictReadsBackWhole) {
    const TestVerdict verdict = failingVerdict();
    EXPECT_EQ(parseVerdictRecord(verdictRecordText(verdict)), verdict);
    EXPECT_EQ(parseVerdictRecord(verdictRecordText(notJudged())), notJudged());
}

// A record is taken whole or not at all. The last text has the right version and says PASS, but
// its measurement entry holds only a name, and that is enough to drop the PASS too.
TEST(VerdictRecord, TextThatIsNoVerdictReadsNotJudged) {
    for (const char* text : {"", "not json", "[1,2]", R"({"version":2,"verdict":"PASS","measurements":[]})",
                             R"({"version":1,"verdict":"PASS","measurements":[{"measurement":"dropouts"}]})"})
        EXPECT_EQ(parseVerdictRecord(text), notJudged()) << text;
}

TEST(VerdictRecord, KeepsTheReferenceAndTheMarksAndLeavesThemOutWhenEmpty) {
    TestVerdict verdict = failingVerdict();
    verdict.judgedAgainst = "reference REF1 (record 12)";
    verdict.marks = {"station not verified", "test set calibration overdue"};
    EXPECT_EQ(parseVerdictRecord(verdictRecordText(verdict)), verdict);
    // failingVerdict sets neither a reference nor marks, so neither key may appear in its text.
    const std::string plain = verdictRecordText(failingVerdict());
    EXPECT_EQ(plain.find("marks"), std::string::npos) << "a verdict against its master is stored as before";
    EXPECT_EQ(plain.find("judged_against"), std::string::npos);
}

// The measurements stay as notJudged left them, so no row lines come between the verdict and the
// two closing lines.
TEST(VerdictText, LinesEndWithTheReferenceJudgedAgainstAndTheMarks) {
    TestVerdict verdict = notJudged();
    verdict.verdict = Verdict::Pass;
    verdict.judgedAgainst = "reference REF1 (record 12)";
    verdict.marks = {"test set calibration overdue"};
    EXPECT_EQ(verdictLines(verdict), (std::vector<std::string>{"Verdict: PASS", "Judged against reference REF1 (record 12)",
                                                               "Marked: test set calibration overdue"}));
}

} // namespace
} // namespace qvn
