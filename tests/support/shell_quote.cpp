/*
 * Wraps text in single quotes, closing and reopening them around an embedded quote: a'b gives
 * 'a'\''b'.
 */
#include "support/shell_quote.h"

namespace qvn::test {

std::string shellQuote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

} // namespace qvn::test
