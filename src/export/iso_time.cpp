/*
 * Reads ISO times strictly by character position and writes times back as UTC text. Parsing checks
 * the shape, then the ranges, then the calendar, and only then settles the zone: a text that ends
 * after the date or time is local, and anything left over must be a valid offset.
 */
#include "export/iso_time.h"

#include <cstdio>

namespace qvn {

namespace {

// Takes exactly count digits and refuses a text that is too short, so callers can use it as a
// bounds check too. The value may be partly written when it returns false.
bool digits(const std::string& text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Seconds east of UTC from "Z", "+01:00", "+0100" or "+01"; nullopt when it is not one of them.
std::optional<long> offsetOf(const std::string& text, size_t at) {
    if (at < text.size() && text.substr(at) == "Z") return 0;
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const long sign = text[at] == '+' ? 1 : -1;
    int hours = 0, minutes = 0;
    if (!digits(text, at + 1, 2, hours)) return std::nullopt;
    size_t rest = at + 3;
    if (rest < text.size() && text[rest] == ':') ++rest;
    // Minutes, when present, must be the last thing in the text, so "+01:00x" is refused.
    if (rest < text.size() && (!digits(text, rest, 2, minutes) || rest + 2 != text.size())) return std::nullopt;
    if (hours > 23 || minutes > 59) return std::nullopt;
    // "-0500" gives -(5 * 3600) = -18000.
    return sign * (hours * 3600L + minutes * 60L);
}

} // namespace

std::optional<IsoTime> parseIsoTime(const std::string& text) {
    std::tm tm{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day))
        return std::nullopt;
    // Marks where a zone may begin: 10 after a date, 16 after minutes, 19 after seconds.
    size_t at = 10;
    const bool dateOnly = text.size() == 10;
    if (!dateOnly) {
        if ((text[10] != 'T' && text[10] != ' ') || !digits(text, 11, 2, hour) || text.size() < 16 ||
            text[13] != ':' || !digits(text, 14, 2, minute))
            return std::nullopt;
        at = 16;
        if (at < text.size() && text[at] == ':') {
            if (!digits(text, 17, 2, second)) return std::nullopt;
            at = 19;
        }
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // timegm moves a 30 February on to March: such a date is refused.
    std::tm asGiven = tm;
    // The fields are read as UTC, so the station's time zone cannot disturb the calendar check: 30
    // February 2026 comes back as 2 March and differs from the copy.
    const std::time_t utc = timegm(&tm);
    if (tm.tm_mday != asGiven.tm_mday || tm.tm_mon != asGiven.tm_mon) return std::nullopt;
    if (at == text.size()) {
        const LocalTimeReading local = readLocalTime({year, month, day, hour, minute, second});
        return IsoTime{local.time, dateOnly, local.skipped};
    }
    const auto offset = offsetOf(text, at);
    if (!offset) return std::nullopt;
    // An offset east of UTC is subtracted: 08:15 with "+01:00" is 07:15 UTC.
    return IsoTime{utc - *offset, dateOnly, std::nullopt};
}

std::string archiveUtcText(std::time_t time) {
    std::tm tm{};
    gmtime_r(&time, &tm);
    char text[96];
    // A time_t is taken as whole seconds here, so the milliseconds are a fixed ".000".
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.000Z", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

} // namespace qvn
