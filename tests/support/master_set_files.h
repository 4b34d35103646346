#pragma once
// Master set files and old working masters on disk, for the tests of
// installing a master set and of the screen that chooses one.
#include <string>
#include <utility>
#include <vector>

namespace qvn::test {

// Set number k and the working master it is copied onto, in copy order.
extern const std::vector<std::pair<int, std::string>> MasterSetTargets;

// "nb4.qvn" for prefix "nb" and number 4.
std::string setFile(const char* prefix, int number);

// What a working master holds before any set is copied onto it: longer than
// any set file, so a copy that left a tail behind would show.
std::string oldTargetContent(const std::string& target);

// Every set file holds its own name; every target its old content.
void writeSetAndOldTargets(const char* prefix);

} // namespace qvn::test
