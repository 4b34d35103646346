/*
 * Checks that a failure rule counts only the calls that match its operation, and its address and
 * data where it names them, and that it fires once, on the nth match.
 */
#include "sim/failure_plan.h"

#include <gtest/gtest.h>

namespace qvn::sim {
namespace {

struct Call {
    const char* op;
    const char* addr;
    const char* data;
    // The result forced on the call, or nullopt when the call is to go through.
    std::optional<int> expected;
};

TEST(FailurePlan, FailsOnlyTheNthMatchingCall) {
    // The first rule reads: the second "B200000" sent to address 4 returns 5.
    FailurePlan plan({
        FailureRule{"gpibOutput", "4", "B200000", 2, 5},
        FailureRule{"gpibClear", "28", std::nullopt, 1, 3},
        FailureRule{"gpibStatus", std::nullopt, std::nullopt, 3, 9},
    });
    // The plan keeps its counts from row to row, so the order matters; moving a row can change
    // which later one fails.
    const Call calls[] = {
        {"gpibOutput", "4", "B200000", std::nullopt}, // first match
        {"gpibOutput", "4", "B000000", std::nullopt}, // other data does not count
        {"gpibOutput", "28", "B200000", std::nullopt}, // other address does not count
        {"gpibOutput", "4", "B200000", 5},            // second match fails
        {"gpibOutput", "4", "B200000", std::nullopt}, // only once
        {"gpibClear", "4", "", std::nullopt},
        {"gpibClear", "28", "", 3},
        {"gpibStatus", "", "", std::nullopt},
        {"gpibStatus", "", "", std::nullopt},
        {"gpibStatus", "", "", 9},
        {"gpibStatus", "", "", std::nullopt},
    };
    for (const Call& call : calls)
        EXPECT_EQ(plan.check(call.op, call.addr, call.data), call.expected) << call.op << " " << call.addr << " " << call.data;
}

TEST(FailurePlan, RuleWithoutDataMatchesAnyText) {
    FailurePlan plan({FailureRule{"gpibOutput", "28", std::nullopt, 2, 1}});
    EXPECT_EQ(plan.check("gpibOutput", "28", "LTACSNSB"), std::nullopt);
    EXPECT_EQ(plan.check("gpibOutput", "28", "AT10dB"), 1);
}

} // namespace
} // namespace qvn::sim
