#pragma once
// Whole-station runs of the real binary: a roll identified on key 9, the
// automatic test it starts on 's', and what the run left (trace as short
// lines, screen dumps numbered by the key reads).
#include "e2e/station_run.h"
#include "support/trace_operations.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qvn::test {

// The ten identification fields, typed in screen order.
struct RollFields {
    std::string oxideBatch = "K12";
    std::string productType = "PT7";
    std::string bias = "12";
    std::string recordLevel = "3";
    std::string thickness = "0.0014";
    std::string viscosity = "44";
    std::string coater = "45";
    std::string rollSize = "2400";
    std::string rollNumber = "07";
    std::string operatorName = "First";
};

// The ten fields, each ended by Enter.
std::string fieldKeys(const RollFields& roll);
// Key 9, the fields and 's': the automatic test starts.
std::string automaticTestKeys(const RollFields& roll = {});
// Key 1, NewBase (1), the fields and 's': the automatic test against the NewBase master set.
std::string newBaseTestKeys(const RollFields& roll = {});
// How many keys a script holds: the number of dumps it leaves.
size_t keyCount(const std::string& keys);

// Headless, virtual clock, dumps into "d", 1980-01-02 02:03:55 UTC; bus "sim" or "sim:FILE".
std::vector<std::string> headlessArgs(const std::string& keys, const std::string& bus = "sim");
StationRun runHeadless(const std::filesystem::path& dir, const std::string& keys, const std::string& bus = "sim");

// "d/0007.png" for the seventh key read.
std::string dumpPath(size_t number, const char* extension);

// The trace of a run as short lines (support/trace_operations.h).
std::vector<std::string> operationsOf(const StationRun& run);

// The content of each named file in the current directory ("" for a missing one).
std::map<std::string, std::string> filesNamed(const std::vector<std::string>& names);
// The thirteen working files the archive keeps.
std::map<std::string, std::string> archivedWorkingFiles();

} // namespace qvn::test
