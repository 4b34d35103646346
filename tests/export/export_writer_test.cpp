// The two export formats: RFC 4180 CSV quoting and JSON lines escaping.
#include "export/export_writer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qvn {
namespace {

// One value with the exact text expected from each format, including the enclosing quotes where
// the format adds them.
struct FieldCase {
    const char* name;
    std::string value;
    std::string csv;
    std::string json;
};

const FieldCase Fields[] = {
    {"Plain", "Smith", "Smith", "\"Smith\""},
    {"Comma", "Smith, John", "\"Smith, John\"", "\"Smith, John\""},
    {"Quote", "5\" reel", "\"5\"\" reel\"", "\"5\\\" reel\""},
    {"LineEnd", "a\r\nb", "\"a\r\nb\"", "\"a\\u000d\\u000ab\""},
    {"Backslash", "a\\b", "a\\b", "\"a\\\\b\""},
    {"Empty", "", "", "\"\""},
    {"Umlaut", "M\xc3\xbcller", "M\xc3\xbcller", "\"M\xc3\xbcller\""},
};

class ExportField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ExportField, IsQuotedOnlyWhereItMustBe) {
    EXPECT_EQ(csvField(GetParam().value), GetParam().csv);
    EXPECT_EQ(jsonString(GetParam().value), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportField, ::testing::ValuesIn(Fields),
                         [](const auto& info) { return std::string(info.param.name); });

// Sizes the values from exportColumns(), so the row stays as wide as the header when columns are
// added; all but the first are empty.
ExportRow rowOf(std::vector<std::string> failing) {
    ExportRow row;
    row.record = 42;
    row.values.assign(exportColumns().size(), "");
    row.values[0] = "42";
    row.failingRows = std::move(failing);
    return row;
}

TEST(ExportWriter, CsvHasAHeaderRowAndOneCrLfLineATest) {
    std::ostringstream out;
    auto writer = makeExportWriter(ExportFormat::Csv, out);
    writer->write(rowOf({}));
    const std::string text = out.str();
    ASSERT_EQ(text.rfind("record,date_time,", 0), 0u);
    const size_t headerEnd = text.find("\r\n");
    ASSERT_NE(headerEnd, std::string::npos);
    EXPECT_EQ(text.substr(headerEnd + 2, 3), "42,");
    // The last CR LF must start two characters before the end, which proves that the text finishes
    // with it.
    EXPECT_EQ(text.size() - text.rfind("\r\n"), 2u) << "the last line ends too";
}

TEST(ExportWriter, JsonGivesTheRecordAsANumberAndTheFailingRowsAsAnArray) {
    std::ostringstream out;
    auto writer = makeExportWriter(ExportFormat::JsonLines, out);
    writer->write(rowOf({"frequency response @16.5kHz", "dropouts @20Sec"}));
    const std::string line = out.str();
    // The number stands without quotes although values[0] is a string, while an empty column is
    // still written as "".
    EXPECT_EQ(line.rfind("{\"record\":42,\"date_time\":\"\"", 0), 0u) << line;
    EXPECT_NE(line.find("\"failing_rows\":[\"frequency response @16.5kHz\",\"dropouts @20Sec\"]"), std::string::npos)
        << line;
    EXPECT_EQ(line.back(), '\n');
    // The first newline found is also the last character, so no value broke the line in two.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line a test";
}

} // namespace
} // namespace qvn
