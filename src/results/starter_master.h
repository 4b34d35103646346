#pragma once
// The master an installation starts with: a placeholder made of replies worked
// out at the desk, not a measured roll. Its header says so.
#include "results/header_file.h"

#include <string_view>

namespace qvn {

inline constexpr const char* StarterMasterOxideBatch = "STARTER";
inline constexpr const char* StarterMasterOperator = "INSTALL";

// Whether a master's header is the placeholder's (the editor's padding blanks aside).
inline bool isStarterMaster(const HeaderFile& header) {
    const auto trimmed = [](std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); };
    return trimmed(header.oxideBatch) == StarterMasterOxideBatch && trimmed(header.operatorName) == StarterMasterOperator;
}

} // namespace qvn
