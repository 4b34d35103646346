/*
 * Recognises a placeholder header when two fields both match, ignoring trailing spaces.
 */
#include "results/starter_master.h"

#include <string_view>

namespace qvn {

bool isStarterMaster(const HeaderFile& header) {
    // For an all-blank field npos + 1 wraps to 0, giving empty text.
    const auto unpadded = [](std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); };
    return unpadded(header.oxideBatch) == StarterOxideBatch && unpadded(header.operatorName) == StarterOperator;
}

} // namespace qvn
