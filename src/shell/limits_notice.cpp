#include "shell/limits_notice.h"

#include "verdict/limits_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

namespace {

constexpr int HeadingRow = 4;
constexpr int FirstDetailRow = 7;
constexpr int LastDetailRow = 20;
constexpr int KeyRow = 22;
constexpr int HeadingAttribute = 0x0E;
constexpr int DetailAttribute = 0x0F;
constexpr int ScreenWidth = 80;

// Long lines run on below, so a message is never cut.
std::vector<std::string> wrapped(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size(); at += ScreenWidth) lines.push_back(text.substr(at, ScreenWidth));
    return lines;
}

int centred(const std::string& text) { return text.size() >= ScreenWidth ? 0 : static_cast<int>((ScreenWidth - text.size()) / 2); }

void show(Station& station, const std::string& heading, const std::vector<std::string>& details) {
    // The same words on the standard output, for a station run without a screen to read.
    station.printText(heading + "\n");
    for (const std::string& detail : details) station.printText(detail + "\n");
    Console& console = station.console();
    console.pushScreen();
    console.clearScreen();
    console.putText(heading, HeadingAttribute, HeadingRow, centred(heading));
    int row = FirstDetailRow;
    for (const std::string& detail : details)
        for (const std::string& line : wrapped(detail))
            if (row <= LastDetailRow) console.putText(line, DetailAttribute, row++, 0);
    console.putText(AnyKeyText, HeadingAttribute, KeyRow, centred(AnyKeyText));
    station.readKey();
    console.restoreScreen(1);
}

} // namespace

void showLimitsNotice(Station& station) {
    // A link counts as there even when it leads nowhere (or in a loop): its problem is shown.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(LimitsFileName, ec))) return;
    const LimitsReading reading = readLimitsFile();
    station.events().record("limits-loaded", reading.book ? nlohmann::json{{"hash", reading.book->hash}}
                                                          : nlohmann::json{{"problem", problemText(*reading.problem)}});
    if (reading.problem) show(station, LimitsUnusableText, {problemText(*reading.problem)});
    else if (!reading.book->warnings.empty()) {
        std::vector<std::string> details;
        for (const std::string& warning : reading.book->warnings) details.push_back(std::string(LimitsFileName) + " " + warning);
        show(station, LimitsKeysPassedOverText, details);
    }
}

} // namespace qvn
