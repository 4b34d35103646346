/*
 * Gives the reductions their input and output: tokens cut to the limits, whole files, and a joint
 * replacement that turns failure into an exception.
 */
#include "results/reduction_files.h"

#include "results/working_file_failure.h"
#include "results/working_file_io.h"

namespace qvn {

std::vector<std::string> limitedTokens(std::string_view content, const ReplyLimits& limits) {
    std::vector<std::string> tokens = splitTokens(content.substr(0, limits.textChars));
    // Only ever shrinks: a short reply yields fewer than tokenCount tokens, so callers must check
    // the size before indexing.
    if (tokens.size() > limits.tokenCount) tokens.resize(limits.tokenCount);
    return tokens;
}

std::string readReductionFile(const std::string& name) {
    auto content = readWorkingFile(name);
    if (!content) throw WorkingFileFailure(WorkingFileFailure::Kind::NotOpened, name);
    return std::move(*content);
}

void writeReductionFiles(const std::vector<FileContent>& files) {
    const TogetherReplacement replaced = replaceFilesTogether(files);
    if (replaced.step != ReplaceStep::Done)
        throw WorkingFileFailure(WorkingFileFailure::Kind::NotCreated, replaced.failedTarget);
}

} // namespace qvn
