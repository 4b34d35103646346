// A control typed into a field (ESC, BEL, DEL) leaves the export as the glyph
// the station's screen showed for it, in CSV and in JSON alike: no control
// code reaches a terminal or a spreadsheet through an export.
#include "export/export_row.h"
#include "export/export_writer.h"
#include "measurement/roll_test_reading.h"
#include "results/header_file.h"
#include "verdict/judge_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace qvn {
namespace {

StoredTest testTypedWithControls() {
    StoredTest t;
    t.station = "line\x07";
    t.value.test.identification = identificationOf(parseHeaderText(
        "Ja02/80\n02:03\nK12\x1b[2J\nPT7\n12\n3\n0.0014\n44\n45\n2400\n07\x7f\nOp\x1b]0;x\x07\n"));
    t.value.storedVerdict = notJudged();
    return t;
}

size_t column(const char* name) {
    const std::vector<std::string> columns = exportColumns();
    return static_cast<size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
}

TEST(ExportRowControlCodes, GoOutAsTheGlyphsTheScreenShows) {
    const ExportRow row = exportRowOf(testTypedWithControls());
    EXPECT_EQ(row.values[column("oxide_batch")], "K12\u2190[2J");
    EXPECT_EQ(row.values[column("roll_number")], "07\u2302");
    EXPECT_EQ(row.values[column("operator")], "Op\u2190]0;x\u2022");
    EXPECT_EQ(row.values[column("station")], "line\u2022");
}

TEST(ExportRowControlCodes, NeitherFormatCarriesOneButItsLineEnds) {
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::JsonLines}) {
        std::ostringstream out;
        makeExportWriter(format, out)->write(exportRowOf(testTypedWithControls()));
        std::string text = out.str();
        std::erase(text, '\r');
        std::erase(text, '\n');
        EXPECT_TRUE(std::none_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
            << text;
        EXPECT_NE(text.find("Op\u2190]0;x\u2022"), std::string::npos) << text;
    }
}

} // namespace
} // namespace qvn
