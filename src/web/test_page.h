#pragma once
// One stored test: identification of roll and master, the verdict with its
// failing rows, the key figures, the six chart screens and the downloads.
#include "export/stored_test.h"

#include <string>

namespace qvn {

std::string testPage(const StoredTest& test);

} // namespace qvn
