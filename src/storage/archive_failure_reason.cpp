/*
 * Turns the file manager's last failure into one line of text, with the error number as the
 * fallback when it left no words.
 */
#include "storage/archive_failure_reason.h"

#include "platform/isam/isam_codes.h"

#include <cctype>
#include <cstring>

namespace qvn {

std::string lastFailureLine(const IsamManager& isam) {
    std::string why;
    // Each run of white space becomes one blank, so "a\n  b\n" ends as "a b".
    for (char c : isam.isfailure()) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!blank) why += c;
        else if (!why.empty() && why.back() != ' ') why += ' ';
    }
    while (!why.empty() && why.back() == ' ') why.pop_back();
    return why.empty() ? "no answer" : why;
}

std::string failureReason(const IsamManager& isam, int error) {
    if (!isam.isfailure().empty()) return lastFailureLine(isam);
    if (error > 0 && error < IsamDuplicateKey) return std::strerror(error);
    return "iserrno " + std::to_string(error);
}

} // namespace qvn
