/*
 * Checks that header text and the HeaderFile record convert both ways by line position, so that an
 * empty line still takes its place. The tests feed text to parseHeaderText, compare the result
 * with one sample record, format that record again and read the same text back through a file.
 */
#include "results/header_file.h"

#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

HeaderFile sampleHeader() {
    // The order follows the twelve lines of the file; being positional, a swapped pair would still
    // compile. The spaces after C60 are part of the value.
    return {"Ja02/80", "02:03", "OX12", "C60     ", "-2", "+3.5", "12", "V7", "C2", "1200", "R-0042", "MEIER"};
}

TEST(HeaderFileTest, AnEmptyLineIsAnEmptyFieldAndTheOthersKeepTheirPlaces) {
    // Bias and thickness left empty: the record level stays the record level.
    const HeaderFile header =
        parseHeaderText("Ja02/80\n02:03\nOX12\nC60     \n\n+3.5\n\nV7\nC2\n1200\nR-0042\nMEIER\n");
    EXPECT_EQ(header.bias, "");
    EXPECT_EQ(header.recordLevel, "+3.5");
    EXPECT_EQ(header.thickness, "");
    EXPECT_EQ(header.viscosity, "V7");
    EXPECT_EQ(header.rollNumber, "R-0042");
    EXPECT_EQ(header.operatorName, "MEIER");
}

TEST(HeaderFileTest, ReadsCrLfLinesAndKeepsTrailingSpaces) {
    const HeaderFile header = parseHeaderText(
        "Ja02/80\r\n02:03\r\nOX12\r\nC60     \r\n-2\r\n+3.5\r\n12\r\nV7\r\nC2\r\n1200\r\nR-0042\r\nMEIER\r\n");
    EXPECT_EQ(header, sampleHeader());
}

TEST(HeaderFileTest, MissingLinesReadEmptyAndLinesAfterTheTwelfthAreIgnored) {
    const HeaderFile shortHeader = parseHeaderText("Ja02/80\n02:03\nOX12\n");
    EXPECT_EQ(shortHeader.oxideBatch, "OX12");
    EXPECT_EQ(shortHeader.productType, "");
    EXPECT_EQ(shortHeader.operatorName, "");
    // Formatting and parsing again must give the same record, with the thirteenth line dropped.
    EXPECT_EQ(parseHeaderText(formatHeaderText(sampleHeader()) + "extra\n"), sampleHeader());
}

TEST(HeaderFileTest, FormatsTwelveLinesInFileOrder) {
    EXPECT_EQ(formatHeaderText(sampleHeader()),
              "Ja02/80\n02:03\nOX12\nC60     \n-2\n+3.5\n12\nV7\nC2\n1200\nR-0042\nMEIER\n");
    // fields() begins at the third line, past the two leading entries Ja02/80 and 02:03.
    EXPECT_EQ(sampleHeader().fields().front(), "OX12");
    EXPECT_EQ(sampleHeader().fields().back(), "MEIER");
}

TEST(HeaderFileTest, ReadsAFileOrReportsThatItIsMissing) {
    test::ScopedStationDirectory directory;
    test::writeFile("frmhead.qvn", formatHeaderText(sampleHeader()));
    EXPECT_EQ(readHeaderFile("frmhead.qvn"), sampleHeader());
    EXPECT_EQ(readHeaderFile("frhead.qvn"), std::nullopt);
}

} // namespace
} // namespace qvn
