/*
 * Turns a written local date and time into a time_t, refusing anything that is not exact. The
 * shape is checked first, then the ranges, and only then is the text converted. That order
 * matters, as each step relies on the one before.
 */
#include "station/start_time.h"

#include <cctype>
#include <stdexcept>
#include <string_view>

namespace qvn {

namespace {

// A 'd' stands for one digit and other characters for themselves. The offsets in parseStartTime
// follow this layout.
constexpr std::string_view Pattern = "dddd-dd-ddTdd:dd:dd";
constexpr int FirstYear = 1980;
constexpr int LastYear = 2099;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Needs a month from 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : Days[month - 1];
}

bool matchesPattern(const std::string& text) {
    if (text.size() != Pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative char values.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (Pattern[i] == 'd' ? !digit : text[i] != Pattern[i]) return false;
    }
    return true;
}

int number(const std::string& text, size_t at, size_t digits) { return std::stoi(text.substr(at, digits)); }

} // namespace

std::time_t parseStartTime(const std::string& text) {
    const auto refuse = [&text](const std::string& why) {
        return std::invalid_argument("--start-time wants YYYY-MM-DDTHH:MM:SS, " + why + ", not '" + text + "'");
    };
    if (!matchesPattern(text)) throw refuse("every digit written");
    std::tm tm{};
    const int year = number(text, 0, 4), month = number(text, 5, 2), day = number(text, 8, 2);
    tm.tm_hour = number(text, 11, 2);
    tm.tm_min = number(text, 14, 2);
    tm.tm_sec = number(text, 17, 2);
    if (year < FirstYear || year > LastYear) throw refuse("a year from 1980 to 2099");
    // The month is tested first, so daysInMonth is not reached with a bad one.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) throw refuse("a day of the calendar");
    if (tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59) throw refuse("a time of day up to 23:59:59");
    // std::tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // Lets mktime work out whether summer time applies.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

} // namespace qvn
