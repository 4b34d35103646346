#pragma once
// The placeholder master sets `qvn-station init` installs, so that a new
// station's charts have something to compare with: their header names the
// oxide batch STARTER and the operator INSTALL. A test compared with one was
// compared with no real roll, and its readers say so.
#include "results/header_file.h"

namespace qvn {

inline constexpr const char* StarterOperator = "INSTALL";
inline constexpr const char* StarterOxideBatch = "STARTER";

// The header is a starter master's, as typed or padded by the field editor.
bool isStarterMaster(const HeaderFile& header);

} // namespace qvn
