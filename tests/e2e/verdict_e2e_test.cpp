// The real binary judges whole tests on the simulated bench: crafted replies,
// fixed per measurement, against a master made from the same replies give
// PASS, FAIL in each measurement with its failing row named, and NO DATA for
// an empty reply. The verdict is stored with the record, the review prompt
// shows it, and every chart of the restored test carries its badge.
#include "charts/verdict_badge.h"
#include "e2e/crafted_roll.h"
#include "platform/font/psf_font.h"
#include "platform/pgchart/chart_palette.h"
#include "results/copy_working_file.h"
#include "results/working_file_names.h"
#include "storage/archive_fixture.h"
#include "storage/archive_verdict.h"
#include "support/image_magick.h"
#include "support/test_station.h"
#include "verdict/verdict_text.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace qvn {
namespace {

using test::repeated;
using test::scenarioWith;
using test::withFirst;

struct VerdictCase {
    const char* name;
    std::map<std::string, std::string> replies; // over the flat roll's
    Verdict verdict;
    TestKind measurement;  // the one that is not PASS
    const char* firstLine; // of the verdict on the review prompt
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

const VerdictCase Cases[] = {
    {"Pass", {}, Verdict::Pass, TestKind::FrequencyResponse, "Verdict: PASS"},
    {"FrequencyResponseAt16_5kHz",
     {{"BLCP20KHZ", repeated(3, "-0.5dB 1000Hz") + "-3.2dB 16.5kHz\n" + repeated(97, "-0.5dB 1000Hz")}},
     Verdict::Fail, TestKind::FrequencyResponse,
     "Verdict: FAIL - frequency response at 16.5kHz: -3.2 dB, master -0.5, allowed ±2.0"},
    {"ThirdHarmonicAt20dB", {{"TLCP+20dB", withFirst(31, "0.50%", 1, "15.0%")}}, Verdict::Fail, TestKind::ThirdHarmonic,
     "Verdict: FAIL - third harmonic at +20.0dB: 15.00 %, master 0.50, allowed at most 1.00"},
    {"MaximumOutputAt10kHz", {{"BLCP+20dB", withFirst(21, "+8.0dBm", 7, "+5.0dBm")}}, Verdict::Fail,
     TestKind::MaximumOutput, "Verdict: FAIL - maximum output at 1 dB compression 10,000Hz: 5.0 dBm, master 8.0, allowed at least 6.5"},
    {"SpectralNoiseHighestBand", {{"BLCP20.0kHz", withFirst(31, "-70.0dB", 1, "-60.0dB")}}, Verdict::Fail,
     TestKind::SpectralNoise,
     "Verdict: FAIL - spectral noise at highest noise: -60.0 dB, master -70.0, allowed at most -67.0"},
    {"FlutterAt63Hz", {{"BLCP200Hz", repeated(5, "0.030%") + "0.300%\n" + repeated(21, "0.030%")}}, Verdict::Fail,
     TestKind::FlutterWow, "Verdict: FAIL - flutter and wow at 63.0Hz: 0.300 %, master 0.030, allowed at most 0.100"},
    {"DropoutsAt180Sec", {{"BLCP220SEC", repeated(2, "2") + "45\n" + repeated(34, "2")}}, Verdict::Fail,
     TestKind::Dropout, "Verdict: FAIL - dropouts at 180Sec: 45 dropouts, master 2, allowed at most 30"},
    {"NoDataFromAnEmptyReply", {{"TLCP+20dB", ""}}, Verdict::NoData, TestKind::ThirdHarmonic,
     "Verdict: NO DATA - third harmonic"},
};

std::string screenRow(const std::string& dump, int row) {
    std::istringstream lines(dump);
    std::string line;
    for (int i = 0; i <= row; ++i) std::getline(lines, line);
    return line;
}

Rgb badgeRgb(Verdict verdict) {
    return defaultVgaPalette()[ChartPalette()[ChartPalette::entryForColourIndex(badgeColour(verdict))].colour];
}

// Every lit pixel of the word's 8x8 glyphs at (x, y) is in `colour`.
::testing::AssertionResult wordAt(const std::vector<Rgb>& screen, int x, int y, std::string_view word, Rgb colour) {
    if (screen.size() != static_cast<size_t>(Framebuffer::Width * Framebuffer::Height))
        return ::testing::AssertionFailure() << "no screen";
    for (size_t i = 0; i < word.size(); ++i) {
        const auto glyph = PsfFont::vga8().glyphForCp437(static_cast<uint8_t>(word[i]));
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 8; ++bit) {
                if (!(glyph[static_cast<size_t>(row)] & (0x80 >> bit))) continue;
                const int px = x + static_cast<int>(i) * 8 + bit, py = y + row;
                if (!(screen[static_cast<size_t>(py * Framebuffer::Width + px)] == colour))
                    return ::testing::AssertionFailure() << "\"" << word << "\": pixel (" << px << ", " << py << ")";
            }
    }
    return ::testing::AssertionSuccess();
}

class CraftedRoll : public ::testing::TestWithParam<VerdictCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(test::initStation(dir.path()), 0);
        // The master: a roll of the baseline replies, its files made the working masters.
        test::writeFile("base.json", scenarioWith({}));
        test::RollFields master;
        master.oxideBatch = "Z99";
        ASSERT_EQ(test::runHeadless(dir.path(), test::automaticTestKeys(master) + "7", "sim:base.json").exitCode, 0);
        for (const MasterSetEntry& entry : MasterSetMapping) {
            if (entry.savedFrom) {
                ASSERT_EQ(copyWorkingFile(entry.savedFrom, entry.workingMaster), 0);
            }
        }
    }

    test::ScopedStationDirectory dir;
};

TEST_P(CraftedRoll, IsJudgedStoredShownOnTheReviewPromptAndBadgedOnEveryChart) {
    const VerdictCase& c = GetParam();
    test::writeFile("case.json", scenarioWith(c.replies));
    // The test; then key 5, Enter on its line (K12 lists before Z99), y, and C through the six charts.
    const std::string testKeys = test::automaticTestKeys();
    const auto run = test::runHeadless(dir.path(), testKeys + "5<Enter>yCCCCCC7", "sim:case.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    TestVerdict stored;
    for (const test::StoredRecord& record : test::archivedRecords())
        if (record.record.load(ArchiveField::OxideBatch) == "K12") stored = storedVerdict(record.files);
    EXPECT_EQ(stored.verdict, c.verdict);
    for (TestKind kind : JudgedMeasurements) {
        EXPECT_EQ(stored.of(kind).verdict, kind == c.measurement ? c.verdict : Verdict::Pass) << measurementName(kind);
    }
    EXPECT_FALSE(stored.limitsHash.empty());

    const size_t prompt = test::keyCount(testKeys) + 3;
    // A line too long for one row runs on at a blank on the next.
    const std::string promptDump = test::readFile(test::dumpPath(prompt, "txt"));
    std::string shown = screenRow(promptDump, 20);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    const std::string next = screenRow(promptDump, 21);
    const size_t from = next.find_first_not_of(' ');
    if (from != std::string::npos) shown += " " + next.substr(from, next.find_last_not_of(' ') - from + 1);
    EXPECT_EQ(shown, c.firstLine) << promptDump;

    if (!testing::haveConvert()) GTEST_SKIP() << "ImageMagick is needed to read the chart dumps";
    for (size_t screen = 0; screen < MeasurementCount; ++screen) {
        const TestKind kind = JudgedMeasurements[screen];
        const Verdict shown = stored.of(kind).verdict;
        const auto pixels = testing::readRgbWithConvert(test::dumpPath(prompt + 1 + screen, "png"),
                                                        Framebuffer::Width, Framebuffer::Height);
        EXPECT_TRUE(wordAt(pixels, BadgeX, BadgeY, verdictWord(shown), badgeRgb(shown))) << measurementName(kind);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CraftedRoll, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qvn
