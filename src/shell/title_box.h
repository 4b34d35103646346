#pragma once
// The framed title box at the top of the system's text screens: company line,
// system name and the owner's notice in a light blue double frame.
#include "console/console.h"

#include <string_view>

namespace qvn {

inline constexpr std::string_view QvnCompanyLine = "                  QVN, INC.";
inline constexpr std::string_view QuorvaneCompanyLine = "          QUORVANE CORPORATION";
inline constexpr std::string_view SystemNameLine = "       QUALITY CONTROL MANAGEMENT SYSTEM";

// The owners' notices; each fits inside the frame from column 16.
inline constexpr std::string_view QvnOwnerNotice = "   Copyright (C) QVN, INC.  All rights reserved.";
inline constexpr std::string_view QuorvaneOwnerNotice = " (C) QUORVANE CORPORATION  All rights reserved.";
inline constexpr std::string_view QuorvaneSingleTestNotice =
    " (C) QUORVANE CORPORATION  Single test station.";

// Clears rows 1..5, columns 14..66, frames them with a double line, colours
// them light blue and writes the three lines from column 16 of rows 2 to 4.
void drawTitleBox(Console& console, std::string_view companyLine, std::string_view ownerNotice);

} // namespace qvn
