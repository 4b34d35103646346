/*
 * Joins the judging to a station directory: the limits file is read anew on each call, so an
 * edited limit counts from the next judgement.
 */
#include "verdict/working_verdict.h"

#include "measurement/working_test_reader.h"
#include "verdict/judge_test.h"
#include "verdict/limits_file.h"

namespace qvn {

TestVerdict judgeWorkingTest(const RollTest& test, const std::filesystem::path& dir) {
    return judgeRollTest(test, readLimitsFile((dir / LimitsFileName).string()));
}

TestVerdict judgeWorkingTest(const std::filesystem::path& dir) {
    const auto test = readWorkingTest(dir);
    return test ? judgeWorkingTest(*test, dir) : notJudged();
}

} // namespace qvn
