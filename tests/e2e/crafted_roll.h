#pragma once
// Rolls of fixed replies on the simulated bench: a flat roll that measures the
// same on every row of every measurement, and scenarios that change some of
// its replies, for tests whose verdicts are worked out by hand.
#include "e2e/automatic_test_run.h"

#include <map>
#include <string>

namespace qvn::test {

// `count` lines of `line`.
std::string repeated(size_t count, const std::string& line);
// `count` lines of `line`, the first `changed` of them `other` instead.
std::string withFirst(size_t count, const std::string& line, size_t changed, const std::string& other);

// The flat roll's replies by read-out command.
std::map<std::string, std::string> flatRollReplies();
// A scenario (JSON) of the flat roll's replies with `replies` over them.
std::string scenarioWith(const std::map<std::string, std::string>& replies);

// Keys that test a flat roll (oxide batch Z99; run them on a scenario of the
// flat replies) and save its files as the NewBase master set on the first chart
// (key 4, n); a test after them that chooses NewBase (newBaseTestKeys) is
// judged against that flat master. Key 7 ends the program.
std::string flatNewBaseMasterKeys();

} // namespace qvn::test
