/*
 * Builds a sentence naming the terminal's present size and wraps it into the grid one row at a
 * time, breaking only between words.
 */
#include "platform/frontend/terminal/too_small_message.h"

#include <sstream>
#include <string>

namespace qvn {

namespace {

constexpr CellStyle MessageStyle{DefaultColour, DefaultColour, BoldAttribute};

std::string message(int rows, int cols) {
    return "The station needs a terminal of at least 80x25 characters; this one has " + std::to_string(cols) + "x" +
           std::to_string(rows) + ". Please make the window larger.";
}

} // namespace

void putTooSmallMessage(CellGrid& grid) {
    std::istringstream words(message(grid.rows(), grid.cols()));
    std::string word, line;
    int row = 0;
    auto flush = [&] {
        grid.putText(row++, 0, line, MessageStyle);
        line.clear();
    };
    while (words >> word) {
        // The 1 is the joining space: with 20 columns, a line of 14 takes a word of 5 but not one
        // of 6.
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > grid.cols()) flush();
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) flush();
}

} // namespace qvn
