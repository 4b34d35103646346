// Arbitrary bytes as the limits file and as every file of a test judged by it:
// the reading must answer with limits or a problem with a place, never crash;
// the test's reader must take any file; a judgement of any test must combine
// its measurements as documented, and the stored form of any verdict must
// read back as the same verdict.
#include "measurement/roll_test_reading.h"
#include "verdict/default_limits.h"
#include "verdict/judge_test.h"
#include "verdict/limits_file.h"
#include "verdict/verdict_record.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qvn::LimitsReading reading = qvn::parseLimits(text);
    if (reading.book.has_value() == reading.problem.has_value()) __builtin_trap();
    // The same bytes as every value file, judged by these limits when they read, else by the defaults.
    const qvn::LimitsReading limits = reading.book ? reading : qvn::parseLimits(qvn::DefaultLimitsText);
    const std::string masterText(qvn::DefaultLimitsText.substr(0, size % 64));
    const qvn::RollResults test =
        qvn::readRollResults(qvn::AutomaticTestFiles.test, [&](std::string_view) { return std::optional<std::string_view>(text); });
    const qvn::RollResults master = qvn::readRollResults(qvn::AutomaticTestFiles.master,
                                                         [&](std::string_view) { return std::optional<std::string_view>(masterText); });
    const qvn::TestVerdict verdict = qvn::judgeTest(test, master, limits.book->newBase.base);
    if (verdict.verdict != qvn::combinedVerdict(verdict.measurements)) __builtin_trap();
    for (const qvn::MeasurementVerdict& m : verdict.measurements)
        if ((m.verdict == qvn::Verdict::Fail) != !m.failingRows.empty()) __builtin_trap();
    if (qvn::parseVerdictRecord(qvn::verdictRecordText(verdict)) != verdict) __builtin_trap();
    return 0;
}
