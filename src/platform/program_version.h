#pragma once
// The version of the programs, as --version prints it.
#include <string>

namespace qvn {

// "NAME 1.0.0", with " (git REVISION)" when built from a checkout.
std::string programVersion(const std::string& name);

} // namespace qvn
