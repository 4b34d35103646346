/*
 * Turns the --start-time text into a time_t, reading it as local time. The checks build on each
 * other: the pattern guarantees digits, the calendar and clock ranges come next, and only a valid
 * date reaches readLocalTime. Each refusal is an invalid_argument that quotes the text.
 */
#include "station/start_time.h"

#include "platform/clock/local_time.h"

#include <cctype>
#include <stdexcept>
#include <string_view>

namespace qvn {

namespace {

// A d stands for one digit and every other character for itself, so "2026-1-05T08:00:00" fails by
// its length.
constexpr std::string_view Pattern = "dddd-dd-ddTdd:dd:dd";
constexpr int FirstYear = 1980;
constexpr int LastYear = 2099;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Indexes by month, so the caller must have checked that it is 1 to 12.
    return month == 2 && isLeapYear(year) ? 29 : Days[month - 1];
}

bool matchesPattern(const std::string& text) {
    if (text.size() != Pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast matters because isdigit is undefined for negative char values.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (Pattern[i] == 'd' ? !digit : text[i] != Pattern[i]) return false;
    }
    return true;
}

int number(const std::string& text, size_t at, size_t digits) { return std::stoi(text.substr(at, digits)); }

} // namespace

std::time_t parseStartTime(const std::string& text, std::string* skipped) {
    const auto refuse = [&text](const std::string& why) {
        return std::invalid_argument("--start-time wants YYYY-MM-DDTHH:MM:SS, " + why + ", not '" + text + "'");
    };
    if (!matchesPattern(text)) throw refuse("every digit written");
    const CivilTime civil{number(text, 0, 4),  number(text, 5, 2),  number(text, 8, 2),
                          number(text, 11, 2), number(text, 14, 2), number(text, 17, 2)};
    if (civil.year < FirstYear || civil.year > LastYear) throw refuse("a year from 1980 to 2099");
    // The month is tested first, as daysInMonth relies on it. 2023-02-29 is refused, 2024-02-29
    // passes.
    if (civil.month < 1 || civil.month > 12 || civil.day < 1 || civil.day > daysInMonth(civil.year, civil.month))
        throw refuse("a day of the calendar");
    // No lower limits are needed, since two digits cannot be negative.
    if (civil.hour > 23 || civil.minute > 59 || civil.second > 59) throw refuse("a time of day up to 23:59:59");
    const LocalTimeReading reading = readLocalTime(civil);
    // A caller that passes null gets the same time without the note.
    if (skipped && reading.skipped) *skipped = "--start-time " + *reading.skipped;
    return reading.time;
}

} // namespace qvn
