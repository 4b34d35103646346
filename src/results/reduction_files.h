#pragma once
// What every reduction does with its files: read a capture whole within the
// reduction's limits, and replace each output file whole. A file that cannot
// be read or written throws WorkingFileFailure.
#include "platform/files/file_replacement.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// The size limits of a reduction's working storage. Longer input is cut to
// them, never rejected, so an odd reply still yields files of the usual layout.
// A point the test set marked as without data stays without data whatever is
// cut: the marks are looked for before a token or field is cut.
struct ReplyLimits {
    size_t textChars;  // characters of the file taken, from its start
    size_t tokenCount; // tokens kept, the first ones
    size_t tokenChars; // characters kept of each token, from its start
};

// The tokens of a file's content within the limits of characters read and of
// tokens used; cutting each token is left to the reduction, which first looks
// for the no-data marks in the whole token.
std::vector<std::string> limitedTokens(std::string_view content, const ReplyLimits& limits);

// The whole content of a working file. Throws WorkingFileFailure (NotOpened) when it cannot be read.
std::string readReductionFile(const std::string& name);

// Replaces a reduction's output files all together or none of them, so a
// curve never stands beside the values of another run. Throws WorkingFileFailure
// (NotCreated) naming the first that cannot be written.
void writeReductionFiles(const std::vector<FileContent>& files);

} // namespace qvn
