#pragma once
// The archive's text screens: the frame shared by the list and the prompt,
// the list screen with its heading, help line and bar, and list lines written
// over the cells without touching their attributes.
#include "archive/archive_list.h"
#include "console/console.h"

namespace qvn {

inline constexpr const char* ListHeading =
    "DATE:    TIME:  OX#:PT:     BS: RL:THK:       V: CT: SZ:  RL#: OPTR:          ";
inline constexpr const char* ListHelpLine =
    "   keys to find               key to select                  key to Abort Screen ";
inline constexpr const char* ListUnreachableText = "The Data-Base Cannot Be Reached: No Test Can Be Listed";
inline constexpr const char* ListUnreadableText = "The Archive File Cannot Be Read: The List Is Not Complete";
inline constexpr int FirstListRow = 2;
inline constexpr int ArchiveTextAttribute = 0x0A;
inline constexpr int BarAttribute = 0x70;
inline constexpr int PassedRowAttribute = 0x0F;

// Hides the cursor and draws the style-2 frame in 0Ah with rows 1 to 23 blank.
void drawArchiveFrame(Console& console);

// Heading, help line, the bar at the list's position, and the shown tests.
void drawArchiveList(Console& console, const ArchiveList& list);

// The 21 rows' characters, blank where a position has no test; below them,
// when the archive's database was out of reach, a line saying so.
void showListLines(Console& console, const ArchiveList& list);

// Gives the bar's row the attribute and puts the cursor at its start.
void markBarRow(Console& console, int position, int attribute);

} // namespace qvn
