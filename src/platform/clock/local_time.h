#pragma once
// Wall-clock times in the time zone from TZ, as people write them: a time the
// clocks skip when they go forward is read on the far side of the gap and
// said so, and a TZ the system does not know (read as UTC by the C library
// without a word) is named.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace qvn {

// A date and time of day as written, without an offset; the date is one of the calendar.
struct CivilTime {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct LocalTimeReading {
    std::time_t time = 0;
    // Set when the time does not exist here: "2027-03-28T02:30:00 is skipped by
    // the clocks in this time zone (they go forward): read as 2027-03-28T03:30:00+02:00".
    std::optional<std::string> skipped;
};

// The moment a local wall-clock time names (mktime with the season found by itself).
LocalTimeReading readLocalTime(const CivilTime& civil);

// "2026-12-24T08:15:03+01:00": local time with its offset.
std::string localIsoText(std::time_t time);

// Why TZ (`tz`, the variable's value; empty when it is not set) names no time
// zone this system has, so every local time is UTC: "TZ=Europe/Nowhere is not
// a time zone this system knows: local times are UTC". nullopt when it is
// unset or empty, a zone of the system's (or TZDIR's) zoneinfo, a file, or a
// POSIX rule such as "CET-1CEST,M3.5.0,M10.5.0/3".
std::optional<std::string> unknownTimeZoneNote(std::string_view tz);

} // namespace qvn
