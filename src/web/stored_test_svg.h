#pragma once
// The six chart screens of a stored test for a browser: the report's vector
// drawing of each screen (export/chart_page.h) as SVG, in the print palette,
// without the station's key hints, with the axes' units under the chart, and
// the verdict's badge and marks from the verdict stored with the test.
#include "export/stored_test.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

// One SVG document a screen, in the order the station shows them. Writes nothing anywhere.
std::vector<std::string> drawStoredTestSvgCharts(const StoredTest& test, const std::filesystem::path& stationDir);

// The screen's text without the keys it names at the station: "MASTER   P=print C=cnt" gives "MASTER".
std::string withoutKeyHints(std::string_view text);

} // namespace qvn
