#pragma once
// A text screen built by hand from a screen's description, to compare a
// program's screen with cell for cell (characters and attributes).
#include "platform/video/text_screen.h"

#include <string>
#include <string_view>

namespace qvn::test {

class ExpectedScreen {
  public:
    ExpectedScreen(); // every cell a blank in attribute 7

    void text(int row, int col, int attribute, std::string_view text);
    // The corners and edges of a double-line frame; attributes stay.
    void doubleFrame(int top, int left, int bottom, int right);
    void colour(int attribute, int top, int left, int bottom, int right);
    // The light blue framed box of rows 1..5, columns 14..66 with its three lines.
    void titleBox(std::string_view company, std::string_view notice);

    std::string utf8() const;          // as a dump's .txt
    std::string attributesHex() const; // as a dump's .attr

  private:
    TextScreen screen_;
};

} // namespace qvn::test
