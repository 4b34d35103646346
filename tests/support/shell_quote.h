#pragma once
// Commands for the shell, built from arguments that may hold anything.
#include <string>

namespace qvn::test {

// Shell quoting of one argument.
std::string shellQuote(const std::string& text);

} // namespace qvn::test
