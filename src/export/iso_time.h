#pragma once
// ISO 8601 times as the export writes and its options take them.
#include "platform/clock/local_time.h" // localIsoText

#include <ctime>
#include <optional>
#include <string>

namespace qvn {

struct IsoTime {
    std::time_t time = 0;
    bool dateOnly = false; // "2026-12-24": the whole day
    // A local time the clocks skip, and how it was read (see readLocalTime).
    std::optional<std::string> skipped;
};

// "2026-12-24", "2026-12-24T08:15", "2026-12-24T08:15:03", each optionally
// with "Z" or an offset ("+01:00", "-0500"); without one, local time (TZ).
// nullopt for anything else, or a date that is not in the calendar. A local
// time the clocks skip is read as mktime reads it, and `skipped` says so.
std::optional<IsoTime> parseIsoTime(const std::string& text);


// "2026-12-24T07:15:03.000Z": the form the archive keeps its times in.
std::string archiveUtcText(std::time_t time);

} // namespace qvn
