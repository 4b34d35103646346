#pragma once
// A stored test as its six chart screens show it, for the web view and the
// report: the stored value, against the station directory's working master
// files when the test was stored before its master went with it (as a review
// of that test at the station shows it). Nothing is written anywhere.
#include "export/stored_test.h"

#include <filesystem>

namespace qvn {

RollTest chartedTest(const StoredTest& test, const std::filesystem::path& stationDir);

} // namespace qvn
