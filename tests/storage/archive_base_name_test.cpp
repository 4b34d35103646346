/*
 * Checks how the three padded fields of a record become the base name of its archive copies, and
 * how a copy's number is added to it.
 */
#include "storage/archive_base_name.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

struct NameCase {
    std::string oxideBatch, coater, rollNumber; // as the record holds them, padded
    std::string name;
};

class ArchiveBaseNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ArchiveBaseNameTest, JoinsTheFirstThreePiecesAndMakesThemSafe) {
    const NameCase& c = GetParam();
    EXPECT_EQ(archiveBaseName(c.oxideBatch, c.coater, c.rollNumber), c.name);
}

// Spaces and the double quote are dropped, while slash, backslash and the control character each
// become an underscore. Dots that open a piece become underscores too, so ".." gives "__", but
// K1.2 keeps its inner dot. Blank fields give an empty name.
INSTANTIATE_TEST_SUITE_P(
    Names, ArchiveBaseNameTest,
    ::testing::Values(NameCase{"K12 ", "45", "07 ", "K124507"}, NameCase{"K2  ", "3 ", "4  ", "K234"},
                      NameCase{"K 2 ", "3 ", "4  ", "K23"}, NameCase{"K\"1 ", "2 ", "3  ", "K12"},
                      NameCase{"K1.2", "45", "07 ", "K1.24507"}, NameCase{"a/b ", "\\ ", "\x01  ", "a_b__"},
                      NameCase{".x  ", "..", "1  ", "_x__1"}, NameCase{"../x", "/ ", "...", "___x____"},
                      NameCase{"    ", "  ", "   ", ""}),
    [](const auto& info) { return test::numberedCaseName(info.index, info.param.name); });

TEST(ArchiveCopyName, AddsTheNumberAfterAFullStop) { EXPECT_EQ(archiveCopyName("K124507", 14), "K124507.14"); }

} // namespace
} // namespace qvn
