/*
 * Loads chart input from working files: curves into a point array the caller has sized, values and
 * headers into tokens. A curve that cannot be opened is reported by result, a token file by
 * exception.
 */
#include "charts/chart_file_reading.h"

#include "platform/program_exit.h"
#include "results/working_file_io.h"

#include <algorithm>
#include <limits>

namespace qvn {

CurveRead readCurveFile(const std::string& name, std::span<float> points) {
    const auto numbers = readCurveNumbers(name);
    if (!numbers) return CurveRead::NotOpened;
    if (numbers->empty()) {
        std::fill(points.begin(), points.end(), std::numeric_limits<float>::quiet_NaN());
        return CurveRead::NoData;
    }
    const size_t count = points.size();
    float last = 0.0f;
    for (size_t k = 0; k < count; ++k) {
        if (k < numbers->size()) last = (*numbers)[k];
        // With 4 points and the numbers 5 and 7, points[3] becomes 5 and points[2], [1] and [0]
        // become 7.
        points[count - 1 - k] = last;
    }
    return CurveRead::Numbers;
}

std::vector<std::string> readTokenFile(const std::string& name, size_t rows) {
    const auto content = readWorkingFile(name);
    if (!content) throw ProgramExit(ExitCode::WorkingFileNotOpened, "cannot open " + name);
    std::vector<std::string> tokens = splitTokens(*content);
    // Only ever shortens: a file with fewer tokens than rows gives a shorter vector, without empty
    // padding.
    if (tokens.size() > rows) tokens.resize(rows);
    return tokens;
}

} // namespace qvn
