/*
 * Gives the reductions their file access and first size cut, turning a failed read or replacement
 * into a ProgramExit that names the file.
 */
#include "results/reduction_files.h"

#include "platform/program_exit.h"
#include "results/working_file_io.h"

namespace qvn {

std::vector<std::string> limitedTokens(std::string_view content, const ReplyLimits& limits) {
    // The text is cut before it is split, so the last token can be a fragment.
    std::vector<std::string> tokens = splitTokens(content.substr(0, limits.textChars));
    // Of 120 tokens with a tokenCount of 101, the last 19 are dropped.
    if (tokens.size() > limits.tokenCount) tokens.resize(limits.tokenCount);
    return tokens;
}

std::string readReductionFile(const std::string& name) {
    auto content = readWorkingFile(name);
    if (!content) throw ProgramExit(ExitCode::WorkingFileNotOpened, "cannot open " + name);
    return std::move(*content);
}

void writeReductionFiles(const std::vector<FileContent>& files) {
    const TogetherReplacement replaced = replaceFilesTogether(files);
    if (replaced.step != ReplaceStep::Done)
        throw ProgramExit(ExitCode::WorkingFileNotCreated, "cannot create " + replaced.failedTarget);
}

} // namespace qvn
