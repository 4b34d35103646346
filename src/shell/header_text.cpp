#include "shell/header_text.h"

#include "platform/program_exit.h"
#include "results/header_file.h"
#include "results/incomplete_test_mark.h"
#include "results/working_file_io.h"

#include <array>
#include <cstdio>
#include <vector>

namespace qvn {

namespace {

constexpr std::array<const char*, 7> Weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The date-time text is cut into weekday, month, day, time and year here.
constexpr std::string_view DateWordSeparators = "\" ";
enum DateWord { Weekday, Month, Day, Time, Year, DateWordCount };

// `count` characters of `word` from `from` on, as far as the word reaches.
std::string part(const std::string& word, size_t from, size_t count) {
    return from < word.size() ? word.substr(from, count) : std::string{};
}

} // namespace

std::string dateTimeText(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %d",
                  Weekdays[static_cast<size_t>(t.tm_wday) % 7], Months[static_cast<size_t>(t.tm_mon) % 12],
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return text;
}

std::string buildHeaderText(RollIdentification& roll) {
    std::vector<std::string> words = splitPieces(RollIdentification::text(roll.dateText), DateWordSeparators);
    words.resize(DateWordCount);
    HeaderFile header;
    header.dateItem = part(words[Month], 0, 2) + part(words[Day], 0, 2) + "/" + part(words[Year], 2, 2);
    header.timeItem = part(words[Time], 0, 5);
    roll.dateText.fill('\0');
    header.oxideBatch = RollIdentification::text(roll.oxideBatch);
    header.productType = RollIdentification::text(roll.productType);
    header.bias = RollIdentification::text(roll.bias);
    header.recordLevel = RollIdentification::text(roll.recordLevel);
    header.thickness = RollIdentification::text(roll.thickness);
    header.viscosity = RollIdentification::text(roll.viscosity);
    header.coater = RollIdentification::text(roll.coater);
    header.rollSize = RollIdentification::text(roll.rollSize);
    header.rollNumber = RollIdentification::text(roll.rollNumber);
    header.operatorName = RollIdentification::text(roll.operatorName);
    return formatHeaderText(header);
}

void writeHeaderFile(const char* name, std::string_view headerText) {
    // A new header starts a test: until its results are all written the set is marked incomplete.
    const bool markedBefore = testMarkedIncomplete(name);
    if (!markTestIncomplete(name))
        throw ProgramExit(ExitCode::WorkingFileNotCreated, std::string("cannot create ") + incompleteMarkOf(name));
    if (!writeWorkingFile(name, headerText)) {
        // The old header stands, and with it the set it heads.
        if (!markedBefore) markTestComplete(name);
        throw ProgramExit(ExitCode::WorkingFileNotCreated, std::string("cannot create ") + name);
    }
}

} // namespace qvn
