/*
 * Checks the two starter master sets, nb and wb, with fourteen numbered files each: their names
 * and order, line counts, value ranges, and headers that mark them as made by the install. The
 * tests read the files back both as plain lines and through the curve and header readers, so a
 * file that looks right but cannot be loaded fails too. Files already in the folder are kept and
 * left out of the returned list.
 */
#include "install/install_starter_masters.h"

#include "results/header_file.h"
#include "results/working_file_io.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace qvn {
namespace {

namespace fs = std::filesystem;

class InstallStarterMastersTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (directory.path() / name).string(); }
    std::vector<std::string> lines(const std::string& name) const { return splitLines(test::readFile(path(name))); }

    test::ScopedStationDirectory directory;
};

TEST_F(InstallStarterMastersTest, WritesBothSetsInNumberOrder) {
    // Built as nb1 to nb14 followed by wb1 to wb14, 28 names. The comparison covers order as well,
    // and counting by number puts nb10 after nb9, where sorting by text would put it after nb1.
    std::vector<std::string> expected;
    for (const char* set : {"nb", "wb"})
        for (int k = 1; k <= 14; ++k) expected.push_back(set + std::to_string(k) + ".qvn");
    EXPECT_EQ(installStarterMasters(directory.path()), expected);
    for (const std::string& name : expected) EXPECT_TRUE(fs::exists(path(name))) << name;
}

TEST_F(InstallStarterMastersTest, SetFilesHaveTheLayoutsOfTheFilesTheyStandFor) {
    installStarterMasters(directory.path());
    for (const char* set : {"nb", "wb"}) {
        const auto name = [set](int k) { return set + std::to_string(k) + ".qvn"; };
        EXPECT_EQ(lines(name(1)).size(), 101u);
        EXPECT_EQ(lines(name(2)).size(), 16u);
        EXPECT_EQ(lines(name(3)).size(), 12u);
        EXPECT_EQ(test::readFile(path(name(4))), "") << "a good starter roll has no points without data";
        // Each pair holds a curve file's number and its line count; the file with the next number
        // must have as many lines, one text for each value. {5, 31} therefore checks nb5 and nb6,
        // and the five pairs cover files 5 to 14.
        const std::vector<std::pair<int, size_t>> valueLists{{5, 31}, {7, 21}, {9, 31}, {11, 27}, {13, 37}};
        for (const auto& [curve, count] : valueLists) {
            EXPECT_EQ(lines(name(curve)).size(), count) << name(curve);
            EXPECT_EQ(lines(name(curve + 1)).size(), count) << name(curve + 1);
        }
        EXPECT_EQ(lines(name(6)).front().back(), '%');
        EXPECT_EQ(lines(name(12)).front().back(), '%');
    }
}

TEST_F(InstallStarterMastersTest, CurvesArePlausibleAndTheSetsDiffer) {
    installStarterMasters(directory.path());
    const auto newBase = readCurveFile(path("nb1.qvn"), 101), washBase = readCurveFile(path("wb1.qvn"), 101);
    // Both readers return something that may be empty, so this has to stop the test before the
    // curves are dereferenced.
    ASSERT_TRUE(newBase && washBase);
    EXPECT_NE(*newBase, *washBase);
    for (const float level : *newBase) {
        EXPECT_GE(level, -5.0f);
        EXPECT_LE(level, 5.0f);
    }
    EXPECT_EQ(lines("nb1.qvn").front(), "-2.000000") << "treble loss at 20 kHz";
    EXPECT_EQ(lines("nb2.qvn").front(), "-2.0");
    const auto distortion = readCurveFile(path("nb5.qvn"), 31);
    EXPECT_GT(distortion->front(), distortion->back()) << "distortion falls with the level";
}

TEST_F(InstallStarterMastersTest, HeadersAreClearlyStarterMasters) {
    installStarterMasters(directory.path());
    const auto newBase = readHeaderFile(path("nb3.qvn")), washBase = readHeaderFile(path("wb3.qvn"));
    ASSERT_TRUE(newBase && washBase);
    EXPECT_EQ(newBase->operatorName, "INSTALL");
    EXPECT_EQ(newBase->productType, "NEWBASE");
    EXPECT_EQ(washBase->operatorName, "INSTALL");
    EXPECT_EQ(washBase->productType, "WASHBASE");
    // Having no empty field matters beyond the two checked by name: the whole header has to be
    // filled in.
    for (const std::string& field : newBase->fields()) EXPECT_FALSE(field.empty());
}

TEST_F(InstallStarterMastersTest, NeverOverwritesAndWritesOnlyWhatIsMissing) {
    // One file is taken from each set, so 28 - 2 = 26 remain to be written. The texts differ from
    // what the install would write, which lets the later comparison notice an overwrite.
    test::writeFile(path("nb4.qvn"), "+0.0dB 12000Hz\n");
    test::writeFile(path("wb1.qvn"), "operator's own master\n");
    const auto created = installStarterMasters(directory.path());
    EXPECT_EQ(created.size(), 26u);
    EXPECT_EQ(std::count(created.begin(), created.end(), "nb4.qvn"), 0);
    EXPECT_EQ(test::readFile(path("nb4.qvn")), "+0.0dB 12000Hz\n");
    EXPECT_EQ(test::readFile(path("wb1.qvn")), "operator's own master\n");
    EXPECT_TRUE(installStarterMasters(directory.path()).empty());
}

TEST_F(InstallStarterMastersTest, AFolderThatCannotBeWrittenIsAnError) {
    // The subfolder is never created, so opening a file in it fails; the install has to throw and
    // not return a short list.
    EXPECT_THROW(installStarterMasters(directory.path() / "missing"), std::runtime_error);
}

} // namespace
} // namespace qvn
