/*
 * Turns a curve file into three averages: the file is read whole, split into lines, and each run
 * of seven lines is summed and scaled. An unreadable file becomes empty content, so it gives three
 * zeros rather than an error.
 */
#include "charts/compression_averages.h"

#include "results/working_file_io.h"

namespace qvn {

std::array<float, CompressionGroups> compressionAverages(const std::string& curveFile) {
    return compressionAveragesOf(readWorkingFile(curveFile).value_or(std::string{}));
}

std::array<float, CompressionGroups> compressionAveragesOf(std::string_view curveContent) {
    const std::vector<std::string_view> lines = splitLineViews(curveContent);
    // Single precision throughout, the sum scaled by 1/7 rather than divided:
    // lines 1..7 average to a hair above 4.
    constexpr float OneSeventh = static_cast<float>(1.0 / CompressionGroupLines);
    std::array<float, CompressionGroups> averages{};
    for (int g = 0; g < CompressionGroups; ++g) {
        float sum = 0.0f;
        for (int i = 0; i < CompressionGroupLines; ++i) {
            // Zero-based: group 1 starts at 1 * 7 + 0 = 7, the file's eighth line.
            const size_t line = static_cast<size_t>(g * CompressionGroupLines + i);
            if (line < lines.size()) sum += static_cast<float>(lineValue(lines[line]));
        }
        // The scale stays 1/7 even for a short group: with ten lines, group 1 sums three values
        // and still divides by seven.
        averages[static_cast<size_t>(g)] = sum * OneSeventh;
    }
    return averages;
}

} // namespace qvn
