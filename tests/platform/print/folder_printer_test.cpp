/*
 * Checks the printer that saves pages as PDF files in a folder: how the date, time and title
 * become a file name, how names that are taken get a number, and which failures come from ready()
 * and which from print(). The times are fixed and the fixture sets the time zone, so the expected
 * names are the same on any machine.
 */
#include "platform/print/folder_printer.h"

#include "platform/print/print_codes.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qvn {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t Noon = 1797940800; // 2026-12-22 12:00:00 UTC

class FolderPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // from getenv.
        if (const char* tz = std::getenv("TZ")) oldTz = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override {
        if (oldTz) ::setenv("TZ", oldTz->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    // Empty means TZ was not set, which TearDown restores with unsetenv; a TZ set to an empty
    // string is kept apart from that.
    std::optional<std::string> oldTz;
    test::ScopedStationDirectory dir;
};

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before being compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FolderPrinterTest, NamesFilesByDateTimeAndTitle) {
    EXPECT_EQ(printFileStem(Noon, "Frequency response"), "2026-12-22_12-00-00_Frequency_response");
    EXPECT_EQ(printFileStem(Noon, "../../etc/passwd"), "2026-12-22_12-00-00_.._.._etc_passwd");
    // A run of other characters becomes one underscore, so " & " gives "_", and the run at the end
    // is dropped.
    EXPECT_EQ(printFileStem(Noon, "Flutter & wow (%)"), "2026-12-22_12-00-00_Flutter_wow");
    EXPECT_EQ(printFileStem(Noon, ""), "2026-12-22_12-00-00_screen");
    EXPECT_EQ(printFileStem(Noon, std::string(200, 'x')), "2026-12-22_12-00-00_" + std::string(60, 'x'));
}

TEST_F(FolderPrinterTest, MakesTheFolderAndNeverOverwritesAnEarlierPrint) {
    const auto printer = makeFolderPrinter("prints/today");
    ASSERT_EQ(printer->ready(), PrOk);
    EXPECT_TRUE(fs::is_directory("prints/today"));
    // Time and title are the same for the three prints, so only the added _2 and _3 keep the files
    // apart.
    for (const char* pdf : {"first", "second", "third"}) ASSERT_EQ(printer->print({pdf, "Dropouts", Noon}), PrOk);
    EXPECT_EQ(filesIn("prints/today"),
              (std::vector<std::string>{"2026-12-22_12-00-00_Dropouts.pdf", "2026-12-22_12-00-00_Dropouts_2.pdf",
                                        "2026-12-22_12-00-00_Dropouts_3.pdf"}));
    EXPECT_EQ(test::readFile("prints/today/2026-12-22_12-00-00_Dropouts.pdf"), "first");
    EXPECT_EQ(test::readFile("prints/today/2026-12-22_12-00-00_Dropouts_3.pdf"), "third");
}

TEST_F(FolderPrinterTest, FolderThatCannotBeMadeIsNotReady) {
    test::writeFile("plain-file", "x");
    EXPECT_EQ(makeFolderPrinter("plain-file/prints")->ready(), PrErrorFolder);
    EXPECT_EQ(makeFolderPrinter("plain-file")->ready(), PrErrorFolder);
}

TEST_F(FolderPrinterTest, VanishedFolderIsAFailedPrintAndLeavesNothing) {
    const auto printer = makeFolderPrinter("prints");
    ASSERT_EQ(printer->ready(), PrOk);
    // The folder disappears after ready() accepted it; print() then fails and does not make it
    // again.
    fs::remove("prints");
    EXPECT_EQ(printer->print({"page", "t", Noon}), PrErrorSubmit);
    EXPECT_FALSE(fs::exists("prints"));
}

} // namespace
} // namespace qvn
