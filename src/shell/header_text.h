#pragma once
// The header text of an identification: the date and time items taken from
// the date-time text, then the ten fields as they stand, one line each.
#include "core/roll_identification.h"

#include <ctime>
#include <string>
#include <string_view>

namespace qvn {

// The conventional date-time text of a local time, without its newline:
// "Wed Jan 02 02:03:55 1980" (English names, two-digit day, 24 characters
// for years of four digits).
std::string dateTimeText(const std::tm& localTime);

// Builds the twelve-line header text from the identification and then clears
// its dateText. The date item is formed from the month's first two letters,
// the day and the year's last two digits (Ja02/80), the time item is hh:mm.
std::string buildHeaderText(RollIdentification& roll);

// Replaces the header file `name` with `headerText`, whole; a header that
// cannot be created ends the program with exit code 1.
void writeHeaderFile(const char* name, std::string_view headerText);

} // namespace qvn
