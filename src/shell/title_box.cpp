/*
 * Draws the framed heading that the text screens share, with the caller's company line and notice
 * around a fixed system name.
 */
#include "shell/title_box.h"

namespace qvn {

namespace {

constexpr int Top = 1, Left = 14, Bottom = 5, Right = 66;
constexpr int DoubleLine = 1;
constexpr int FrameAttribute = 0x09;
constexpr int CompanyAttribute = 0x0A;
constexpr int NoticeAttribute = 0x0F;
constexpr int TextColumn = 16;

} // namespace

void drawTitleBox(Console& console, std::string_view companyLine, std::string_view ownerNotice) {
    console.clearWindow(Top, Left, Bottom, Right);
    console.drawBox(Top, Left, Bottom, Right, DoubleLine);
    // Colours the whole rectangle, not just the frame, so the three texts must be written
    // afterwards to keep their own colours.
    console.fillAttribute(FrameAttribute, Top, Left, Bottom, Right);
    console.putText(companyLine, CompanyAttribute, 2, TextColumn);
    console.putText(SystemNameLine, CompanyAttribute, 3, TextColumn);
    console.putText(ownerNotice, NoticeAttribute, 4, TextColumn);
}

} // namespace qvn
