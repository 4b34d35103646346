/*
 * Checks the text of a roll's header and the writing of it to a file. A time is first formatted as
 * a fixed English text; buildHeaderText later cuts its date and time items out of that text and
 * appends the ten fields, one per line. Building the header empties the date text, so it has to be
 * set again before the next header.
 */
#include "shell/header_text.h"

#include "support/exit_code_of.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

// std::tm counts years from 1900 and months from 0, hence the two subtractions. The weekday is
// taken as given, not worked out from the date.
std::tm localTime(int year, int month, int day, int hour, int minute, int second, int weekday) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_wday = weekday;
    return t;
}

// Copies at most N - 1 characters into a field already filled with NULs, so the text stays
// terminated even when the value is too long.
template <size_t N> void set(std::array<char, N>& field, std::string_view value) {
    field.fill('\0');
    value.copy(field.data(), N - 1);
}

TEST(DateTimeText, EnglishNamesTwoDigitDayAndFourDigitYear) {
    struct Case {
        std::tm time;
        const char* text;
    } cases[] = {
        {localTime(1980, 1, 2, 2, 3, 55, 3), "Wed Jan 02 02:03:55 1980"},
        {localTime(1999, 12, 31, 23, 59, 0, 5), "Fri Dec 31 23:59:00 1999"},
        {localTime(2024, 7, 14, 9, 5, 7, 0), "Sun Jul 14 09:05:07 2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateTimeText(c.time), c.text);
}

// From "Wed Jan 02 02:03:55 1980" come "Ja02/80" and "02:03"; the weekday and the seconds are
// dropped. Padding blanks are written out, and each of the seven unset fields still gives its own
// empty line.
TEST(HeaderText, DateAndTimeItemsThenTheTenFieldsAsTheyStand) {
    RollIdentification roll;
    set(roll.dateText, "Wed Jan 02 02:03:55 1980");
    set(roll.oxideBatch, "AB12    ");
    set(roll.productType, "XYZ     ");
    set(roll.operatorName, "JONES         ");
    EXPECT_EQ(buildHeaderText(roll), "Ja02/80\n02:03\nAB12    \nXYZ     \n\n\n\n\n\n\n\nJONES         \n");
    EXPECT_EQ(RollIdentification::text(roll.dateText), "") << "the date-time text is used up";
    EXPECT_EQ(RollIdentification::text(roll.oxideBatch), "AB12    ") << "the fields stay";
}

// The first 14 characters are the date line of 8 and the time line of 6, line ends included.
TEST(HeaderText, LastDayOfAYearEndingInNinetyNine) {
    RollIdentification roll;
    set(roll.dateText, "Fri Dec 31 23:59:00 1999");
    EXPECT_EQ(buildHeaderText(roll).substr(0, 14), "De31/99\n23:59\n");
}

// The slash is written even without a date. The 11 line ends after it belong to the empty time
// item and the ten empty fields.
TEST(HeaderText, AnEmptyDateTextGivesEmptyItemsInsteadOfFailing) {
    RollIdentification roll;
    EXPECT_EQ(buildHeaderText(roll), "/\n" + std::string(11, '\n'));
}

// A directory that already has the file's name makes creating the file fail, which ends the
// program with code 1.
TEST(HeaderFileWrite, ReplacesTheFileWholeAndEndsTheProgramWhenItCannotBeCreated) {
    test::ScopedStationDirectory dir;
    test::writeFile("frhd.qvn", "an older and much longer header\n");
    writeHeaderFile("frhd.qvn", "Ja02/80\n");
    EXPECT_EQ(test::readFile("frhd.qvn"), "Ja02/80\n");

    std::filesystem::create_directory("frhead.qvn");
    EXPECT_EQ(test::exitCodeOf([&] { writeHeaderFile("frhead.qvn", "Ja02/80\n"); }), 1);
}

} // namespace
} // namespace qvn
