/*
 * Reads the limits file once, logs the outcome and shows a notice only if there is something to
 * tell.
 */
#include "shell/limits_notice.h"

#include "shell/notice_screen.h"
#include "verdict/limits_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

void showLimitsNotice(Station& station) {
    // A link counts as there even when it leads nowhere (or in a loop): its problem is shown.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(LimitsFileName, ec))) return;
    const LimitsReading reading = readLimitsFile();
    // A clean file is logged too, by its hash. The event comes before the notice, so it does not
    // wait for a key. Without a book the problem is dereferenced, so a reading must hold one of
    // the two.
    station.events().record("limits-loaded", reading.book ? nlohmann::json{{"hash", reading.book->hash}}
                                                          : nlohmann::json{{"problem", problemText(*reading.problem)}});
    if (reading.problem)
        showNoticeScreen(station, LimitsUnusableText, {problemText(*reading.problem)}, AnyKeyText, NoticeWait::ForAKey);
    else if (!reading.book->warnings.empty()) {
        // All warnings go on one screen, so a single key passes them.
        std::vector<std::string> details;
        for (const std::string& warning : reading.book->warnings) details.push_back(std::string(LimitsFileName) + " " + warning);
        showNoticeScreen(station, LimitsKeysPassedOverText, details, AnyKeyText, NoticeWait::ForAKey);
    }
}

} // namespace qvn
