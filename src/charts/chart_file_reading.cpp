#include "charts/chart_file_reading.h"

#include "platform/program_exit.h"
#include "results/working_file_io.h"

namespace qvn {

void readCurveFile(const std::string& name, std::span<float> points) {
    const auto content = readWorkingFile(name);
    if (!content) return;
    const std::vector<float> numbers = parseCurve(*content);
    const size_t count = points.size();
    float last = 0.0f;
    for (size_t k = 0; k < count; ++k) {
        if (k < numbers.size()) last = numbers[k];
        points[count - 1 - k] = last;
    }
}

std::vector<std::string> readTokenFile(const std::string& name, size_t rows) {
    const auto content = readWorkingFile(name);
    if (!content) throw ProgramExit(ExitCode::WorkingFileNotOpened, "cannot open " + name);
    std::vector<std::string> tokens = splitTokens(*content);
    if (tokens.size() > rows) tokens.resize(rows);
    return tokens;
}

} // namespace qvn
