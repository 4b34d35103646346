#pragma once
// "limits.toml", the station's limits file: one table of limits per
// measurement for each master set, optionally overridden per product type.
// A file that cannot be read or parsed judges nothing (every verdict NOT
// JUDGED); unknown keys are reported and passed over.
#include "results/working_file_names.h"
#include "verdict/limits.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

inline constexpr const char* LimitsFileName = "limits.toml";
inline constexpr int LimitsFileVersion = 1;
// Far above any limits a person writes; a larger file is refused unread.
inline constexpr size_t LimitsFileMaxBytes = size_t{1} << 20;

struct SetLimits {
    Limits base;
    std::map<std::string, Limits, std::less<>> productTypes; // the base with the product type's keys over it
};

struct LimitsBook {
    SetLimits newBase;
    SetLimits washBase;
    std::string hash;                  // of the file's bytes, stored with every verdict judged by it
    std::vector<std::string> warnings; // unknown keys, with their line
};

// Why a limits file judges nothing: where it went wrong (line and column from
// 1; 0 when the file could not be read at all) and what.
struct LimitsProblem {
    int line = 0;
    int column = 0;
    std::string description;
};

struct LimitsReading {
    std::optional<LimitsBook> book;
    std::optional<LimitsProblem> problem; // set when book is not
};

LimitsReading parseLimits(std::string_view text);
// Reads "limits.toml" in the current directory; a missing file is a problem too,
// and so is one that is not a regular file (a FIFO, a device, a link to one or
// a loop of links) or is larger than LimitsFileMaxBytes.
LimitsReading readLimitsFile(const std::string& name = LimitsFileName);

// The limits of the master set, with the product type's keys over them when it has its own.
const Limits& limitsFor(const LimitsBook& book, MasterSet set, std::string_view productType);

// One line for the operator: "limits.toml line 7, column 3: ..." (or without a place).
std::string problemText(const LimitsProblem& problem, const std::string& name = LimitsFileName);

// The hash of a limits file's bytes, as stored with a verdict ("fnv1a64:" and 16 hex digits).
std::string limitsHash(std::string_view text);

} // namespace qvn
