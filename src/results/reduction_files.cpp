#include "results/reduction_files.h"

#include "platform/program_exit.h"
#include "results/working_file_io.h"

namespace qvn {

std::vector<std::string> readLimitedTokens(const std::string& name, const ReplyLimits& limits) {
    const auto content = readWorkingFile(name);
    if (!content) throw ProgramExit(1, "cannot open " + name);
    std::vector<std::string> tokens = splitTokens(std::string_view(*content).substr(0, limits.textChars));
    if (tokens.size() > limits.tokenCount) tokens.resize(limits.tokenCount);
    for (std::string& token : tokens)
        if (token.size() > limits.tokenChars) token.resize(limits.tokenChars);
    return tokens;
}

void writeReductionFile(const std::string& name, std::string_view content) {
    if (!writeWorkingFile(name, content)) throw ProgramExit(1, "cannot create " + name);
}

} // namespace qvn
