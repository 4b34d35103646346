#pragma once
// Counts the bus calls that match each injected failure of a scenario and
// says when one of them is due.
#include "sim/scenario.h"

#include <optional>
#include <string_view>
#include <vector>

namespace qvn::sim {

class FailurePlan {
public:
    explicit FailurePlan(std::vector<FailureRule> rules);

    // Counts this call against every matching rule; returns the result of the first rule whose
    // nth call this is. addr and data are empty for operations that have none.
    std::optional<int> check(std::string_view op, std::string_view addr, std::string_view data = {});

private:
    std::vector<FailureRule> rules_;
    std::vector<uint32_t> seen_;
};

} // namespace qvn::sim
