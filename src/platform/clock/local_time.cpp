/*
 * Converts written local times to moments and back to text, and checks whether a TZ value names a
 * known zone. The C library applies the zone itself. readLocalTime finds a skipped time by
 * comparing its text before and after mktime, then uses localIsoText to say what was read instead.
 */
#include "platform/clock/local_time.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace qvn {

namespace {

std::string civilText(const CivilTime& c) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

// A POSIX TZ rule starts with a zone name (three letters or more, or <...>) and its offset from UTC.
bool isPosixRule(std::string_view tz) {
    // "CET-1CEST" passes: three letters, a sign, then a digit. "Europe/Nowhere" fails, as its
    // letters stop at the slash. Only this beginning is checked, not the rest of the rule.
    size_t at = 0;
    if (!tz.empty() && tz[0] == '<') {
        at = tz.find('>');
        if (at == std::string_view::npos) return false;
        ++at;
    } else {
        while (at < tz.size() && std::isalpha(static_cast<unsigned char>(tz[at]))) ++at;
        if (at < 3) return false;
    }
    if (at < tz.size() && (tz[at] == '+' || tz[at] == '-')) ++at;
    return at < tz.size() && std::isdigit(static_cast<unsigned char>(tz[at]));
}

bool isZoneFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

LocalTimeReading readLocalTime(const CivilTime& civil) {
    std::tm tm{};
    tm.tm_year = civil.year - 1900;
    tm.tm_mon = civil.month - 1;
    tm.tm_mday = civil.day;
    tm.tm_hour = civil.hour;
    tm.tm_min = civil.minute;
    tm.tm_sec = civil.second;
    tm.tm_isdst = -1;
    // mktime rewrites tm with the normalised time, so it must run before tm is read back below.
    LocalTimeReading reading{std::mktime(&tm), std::nullopt};
    // mktime moves a time the clocks skip across the gap; what it reads differs from what was written.
    const CivilTime read{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    if (civilText(read) != civilText(civil))
        reading.skipped = civilText(civil) + " is skipped by the clocks in this time zone (they go forward): read as " +
                          localIsoText(reading.time);
    return reading;
}

std::string localIsoText(std::time_t time) {
    std::tm tm{};
    localtime_r(&time, &tm);
    const long offset = tm.tm_gmtoff;
    // The sign is printed apart from the magnitude, so an offset under an hour keeps it: -1800
    // seconds gives "-00:30", where dividing the signed value would lose the minus in the hours.
    const long magnitude = offset < 0 ? -offset : offset;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, offset < 0 ? '-' : '+', magnitude / 3600,
                  magnitude % 3600 / 60);
    return text;
}

std::optional<std::string> unknownTimeZoneNote(std::string_view tz) {
    std::string_view zone = tz;
    if (!zone.empty() && zone.front() == ':') zone.remove_prefix(1);
    if (zone.empty()) return std::nullopt;
    if (zone.front() == '/') {
        if (isZoneFile(std::filesystem::path(zone))) return std::nullopt;
    } else {
        const char* dir = std::getenv("TZDIR");
        // An empty TZDIR counts as unset. A zone must be a regular file, so a bare folder name
        // such as "Europe" does not pass here.
        if (isZoneFile(std::filesystem::path(dir && *dir ? dir : "/usr/share/zoneinfo") / zone)) return std::nullopt;
        if (isPosixRule(zone)) return std::nullopt;
    }
    return "TZ=" + std::string(tz) + " is not a time zone this system knows: local times are UTC";
}

} // namespace qvn
