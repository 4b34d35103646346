// The report's tables of one test: a row for every row and figure of each
// measurement, the failing rows as the stored verdict has them, the limits'
// rule on the rest, and without the limits judged by only what was stored.
#include "export/certificate_table.h"

#include "measurement/row_table.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Every row of both rolls at `test` and `master`; the stored verdict fails frequency response row 1.
StoredTest storedTest(const std::string& test, const std::string& master) {
    // The rows come first, then the verdict, then the key figures, because keyFiguresOf works from
    // the stored value as it stands when called.
    StoredTest stored;
    stored.masterStored = true;
    for (const RowTable& table : rowTables()) {
        MeasurementData& t = stored.value.test.of(table.measurement);
        MeasurementData& m = stored.value.master.of(table.measurement);
        // Both rolls are marked as read, with as many rows as the row table lists, so no cell is
        // missing for want of data.
        t.valuesRead = m.valuesRead = true;
        t.rows.assign(table.rows.size(), ValueRow{test});
        m.rows.assign(table.rows.size(), ValueRow{master});
    }
    TestVerdict verdict;
    // Slot k takes the measurement at JudgedMeasurements[k], the same order the tests use to index
    // the finished tables.
    for (size_t k = 0; k < MeasurementCount; ++k) verdict.measurements[k] = {JudgedMeasurements[k], Verdict::Pass, {}};
    // The value -2.70 and master -0.40 differ on purpose from the texts handed in, such as 1.25
    // and 1.0, so a table shows which source a failing row was taken from.
    verdict.measurements[0] = {TestKind::FrequencyResponse, Verdict::Fail,
                               {{TestKind::FrequencyResponse, 1, "16.5kHz", "-2.70", "dB", "-0.40", "±2.0"}}};
    verdict.verdict = Verdict::Fail;
    stored.value.storedVerdict = verdict;
    stored.figures = keyFiguresOf(stored.value);
    return stored;
}

// Third harmonic, spectral noise and flutter stay without limits, and dropouts have a limit per
// row but none for the total, so the tables must also cope with unlimited rows.
Limits limits() {
    Limits l;
    l.frequencyResponse = FrequencyResponseLimits{{{40, 10000, 1.0}, {10000, 20000, 2.0}}};
    l.maximumOutput = MaximumOutputLimits{1.5};
    l.dropouts = DropoutLimits{30, std::nullopt};
    return l;
}

// Tables are matched by position with JudgedMeasurements, and the expected row count comes from
// the row table instead of fixed numbers.
TEST(CertificateTable, HasEveryRowOfTheSixMeasurementsWithItsUnit) {
    const auto tables = certificateTables(storedTest("1.25", "1.0"), limits());
    ASSERT_EQ(tables.size(), MeasurementCount);
    for (size_t k = 0; k < MeasurementCount; ++k) {
        const RowTable& table = rowTable(JudgedMeasurements[k]);
        EXPECT_EQ(tables[k].measurement, table.measurement);
        // Maximum output and spectral noise are judged by their figures alone; the others by their rows (and figures).
        const bool byFigures =
            table.measurement == TestKind::MaximumOutput || table.measurement == TestKind::SpectralNoise;
        const size_t rows = byFigures ? table.figures.size() : table.rows.size() + table.figures.size();
        EXPECT_EQ(tables[k].rows.size(), rows) << table.name;
        for (const CertificateRow& row : tables[k].rows) EXPECT_FALSE(row.unit.empty()) << row.label;
    }
    EXPECT_EQ(tables[0].rows[0].unit, "dB");
    EXPECT_EQ(tables[1].rows[0].unit, "%");
}

// Row 0 is 20kHz: 1.25 against master 1.0 deviates by 0.25, inside ±2.0, so it passes. Row 15 is
// 40Hz and falls in the lower band, hence ±1.0.
TEST(CertificateTable, FailingRowsAreTheStoredVerdictsAndTheOthersCarryTheirRule) {
    const auto tables = certificateTables(storedTest("1.25", "1.0"), limits());
    const CertificateRow& failing = tables[0].rows[1];
    EXPECT_TRUE(failing.failing);
    EXPECT_EQ(failing.result, "FAIL");
    EXPECT_EQ(failing.test, "-2.70") << "the value as judged, not today's file";
    EXPECT_EQ(failing.allowed, "±2.0");
    EXPECT_EQ(tables[0].rows[0].result, "PASS");
    EXPECT_EQ(tables[0].rows[15].allowed, "±1.0");
    EXPECT_EQ(tables[5].rows[0].allowed, "at most 30");
    EXPECT_EQ(tables[5].rows.back().result, "-") << "the dropout total has no limit here";
    // The stored verdict passes this measurement, yet with limits at hand a row that has no rule
    // shows a dash instead of PASS.
    EXPECT_EQ(tables[1].rows[0].result, "-") << "no third harmonic limits";
}

// With every row at 3.97143 the compression figure is 3.97143 too, which two significant digits
// turn into "4." with its point kept.
TEST(CertificateTable, DerivedFiguresHaveTheChartsDigits) {
    const auto tables = certificateTables(storedTest("3.97143", "1.0"), limits());
    // Using the enum value as an index holds only while TestKind numbers maximum output by its
    // place in the tables.
    const CertificateTable& compression = tables[static_cast<size_t>(TestKind::MaximumOutput)];
    ASSERT_FALSE(compression.rows.empty());
    EXPECT_EQ(compression.rows[0].test, "4.") << "two significant digits, as the chart writes it";
    EXPECT_EQ(compression.rows[0].allowed, "at least master -1.5");
}

// The failing row keeps ±2.0 because that text is stored in the verdict itself. The other rows
// have no stored rule, so they show just the result.
TEST(CertificateTable, WithoutTheLimitsJudgedByOnlyFailingRowsSayWhatWasAllowed) {
    const auto tables = certificateTables(storedTest("1.25", "1.0"), std::nullopt);
    EXPECT_EQ(tables[0].rows[1].allowed, "±2.0");
    for (const CertificateTable& table : tables)
        for (const CertificateRow& row : table.rows)
            if (!row.failing) {
                EXPECT_EQ(row.allowed, "") << table.name << " " << row.label;
                EXPECT_EQ(row.result, "PASS") << table.name << " " << row.label;
            }
}

// The limits are passed in as well, which shows that they do not lead to a fresh judgement when
// the stored verdict is not judged.
TEST(CertificateTable, AMeasurementNotJudgedSaysSoOnEveryRow) {
    StoredTest stored = storedTest("1.25", "1.0");
    stored.value.storedVerdict = notJudged();
    for (const CertificateTable& table : certificateTables(stored, limits()))
        for (const CertificateRow& row : table.rows) EXPECT_EQ(row.result, "NOT JUDGED") << table.name;
}

} // namespace
} // namespace qvn
