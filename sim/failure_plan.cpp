/*
 * Keeps one match counter beside each failure rule and reports a rule's result only on the call
 * that is its nth match.
 */
#include "sim/failure_plan.h"

namespace qvn::sim {

FailurePlan::FailurePlan(std::vector<FailureRule> rules) : rules_(std::move(rules)), seen_(rules_.size(), 0) {}

std::optional<int> FailurePlan::check(std::string_view op, std::string_view addr, std::string_view data) {
    std::optional<int> due;
    for (size_t i = 0; i < rules_.size(); ++i) {
        const FailureRule& rule = rules_[i];
        if (rule.op != op) continue;
        if (rule.addr && *rule.addr != addr) continue;
        if (rule.data && *rule.data != data) continue;
        // Counting comes before the test of due, so later rules count this call even when an
        // earlier one supplies the result.
        if (++seen_[i] == rule.nth && !due) due = rule.result;
    }
    return due;
}

} // namespace qvn::sim
