/*
 * Reads the assurance files afresh on each call and writes two status lines over the menu picture,
 * using the bus line's well helpers.
 */
#include "shell/assurance_lines.h"

#include "assurance/assurance_status.h"
#include "core/station_directory.h"
#include "shell/bus_line.h"

namespace qvn {

void writeAssuranceLines(Station& station) {
    if (!station.display().inGraphics()) return;
    Framebuffer& screen = station.display().graphics;
    const AssuranceSettings settings = readAssuranceFile(StationDirectory).settings;
    // One clock reading serves both lines, so they are judged at the same moment.
    const std::time_t now = station.wallTime();
    const std::pair<int, std::string> lines[] = {
        {VerificationLineTop, verificationLine(settings, readVerificationState(StationDirectory), now)},
        {CalibrationLineTop, calibrationLine(settings, now)}};
    for (const auto& [top, text] : lines)
        if (!text.empty() && hasWellLine(screen, top)) writeWellLine(screen, top, text);
}

} // namespace qvn
