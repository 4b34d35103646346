#pragma once
// The warm restart re-executes the program with the options it was started
// with; what a restarted run must carry on (unread keys, clock time, dump
// numbering, wall-clock time) travels as extra options, the keys in a file.
#include <cstdint>
#include <string>
#include <vector>

namespace qvn {

struct RestartState {
    int unreadKeysFd = -1; // the key-script text left, in a carried file (carryKeys); -1: none left
    unsigned long long clockMs = 0;
    unsigned long long dumpNumber = 0;
    long long wallTimeAtStart = 0;
};

// The new argument list: the original arguments without the key script and
// the options of an earlier restart, followed by the carried state.
std::vector<std::string> restartArguments(const std::vector<std::string>& original, const RestartState& state);

// Replaces the running program; returns only with an error text when exec failed.
std::string reexecute(const std::vector<std::string>& arguments);

} // namespace qvn
