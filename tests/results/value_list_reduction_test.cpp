/*
 * Feeds captures to the value list reduction and checks the two files it writes for a kind of
 * test: the values, with a fixed number of lines, and the curve. One suite compares both files
 * whole for particular replies; the other runs the same checks for each kind and form the
 * reduction accepts, including failures to read or write. The helpers build replies and expected
 * lines from the same token functions, so the two sides stay in step. Each test has its own
 * scratch directory, as the reduction works on fixed file names.
 */
#include "results/value_list_reduction.h"

#include "results/working_file_failure.h"
#include "results/working_file_io.h"
#include "shell/run_failure_exit.h"
#include "support/test_station.h"
#include "support/case_name.h"
#include "support/test_kind_case_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace qvn {
namespace {

using Lines = std::vector<std::string>;

// `count` tokens made by `token(j)` for j from 1, one a line.
template <typename Token> std::string reply(size_t count, Token token) {
    std::string text;
    for (size_t j = 1; j <= count; ++j) text += token(j) + "\n";
    return text;
}

// Token 1 is "0.11%", token 25 "0.35%" and token 31 "0.41%". For the counts used here every token
// differs, so a skipped, repeated or shifted field shows in the comparison.
std::string percent(size_t j) { return "0." + std::to_string(10 + j) + "%"; }
std::string count(size_t j) { return std::to_string(j); }
Lines repeated(size_t n, const std::string& line) { return Lines(n, line); }

// Joins runs of expected lines, mostly the fields a reply provides followed by the filler lines
// after its end.
Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Lines `first`..`last` of reply(n, token) with the suffix; the fields alone when suffix is empty.
template <typename Token> Lines fields(size_t first, size_t last, Token token, const std::string& suffix = "") {
    Lines lines;
    for (size_t j = first; j <= last; ++j) {
        std::string field = token(j);
        // One percent sign is taken off, as the curve file has the bare number; the value file's
        // lines get it back through the suffix. The check for an empty field must come first,
        // because back() needs a character.
        if (!field.empty() && field.back() == '%') field.pop_back();
        lines.push_back(field + suffix);
    }
    return lines;
}

// Both files are compared whole. The value file has a line for every place, with an empty field
// where the reply gives nothing, while the curve leaves empty fields out: "+7.0dBm", "dB",
// "+7.1dBm" give the values "+7.0", "", "+7.1" and the curve "+7.0", "+7.1". NODATA and HIGH
// become 0.000 on the curve; only in a dropout reply is NODATA cut to "N", which then stands in
// both files.
struct ValueListCase {
    const char* name;
    TestKind kind;
    bool single;
    std::string capture;
    Lines values;
    Lines curve;
};

struct MemberFiles {
    const char* capture;
    const char* values;
    const char* curve;
};

// Names the capture and the two outputs for a kind and form. Maximum output and flutter have no
// single form, so the flag makes no difference to their names here; the reduction itself refuses
// that combination.
MemberFiles filesOf(TestKind kind, bool single) {
    switch (kind) {
    case TestKind::ThirdHarmonic:
        return single ? MemberFiles{"thsgrax.qvn", "thdtext.qvn", "thdline.qvn"}
                      : MemberFiles{"nsgrax.qvn", "nstext.qvn", "nsline.qvn"};
    case TestKind::MaximumOutput: return {"mograx.qvn", "mxtext.qvn", "mxline.qvn"};
    case TestKind::SpectralNoise:
        return single ? MemberFiles{"snsgrax.qvn", "snstext.qvn", "snsline.qvn"}
                      : MemberFiles{"sngrax.qvn", "sntext.qvn", "snline.qvn"};
    case TestKind::FlutterWow: return {"flgrax.qvn", "fltext.qvn", "flline.qvn"};
    case TestKind::Dropout:
        return single ? MemberFiles{"dpsgrax.qvn", "dpstext.qvn", "dpsline.qvn"}
                      : MemberFiles{"dpgrax.qvn", "dptext.qvn", "dpline.qvn"};
    case TestKind::FrequencyResponse: break;
    }
    // Frequency response ends up here with null names, which must not be used as file names.
    return {};
}

// A fresh station directory for every case.
template <typename Case> class ReductionTest : public ::testing::TestWithParam<Case> {
protected:
    // Made anew with the fixture for each test, so no case sees the files of another.
    test::ScopedStationDirectory directory;
};

using ValueListReductionTest = ReductionTest<ValueListCase>;

// Writes the capture under the name the reduction will look for, so a wrong name in filesOf fails
// as a missing capture and not as a wrong value.
TEST_P(ValueListReductionTest, WritesTheValueAndCurveFiles) {
    const ValueListCase& c = GetParam();
    const MemberFiles names = filesOf(c.kind, c.single);
    test::writeFile(names.capture, c.capture);
    reduceValueList(c.kind, c.single);
    EXPECT_EQ(splitLines(test::readFile(names.values)), c.values);
    EXPECT_EQ(splitLines(test::readFile(names.curve)), c.curve);
}

// The lines from "0.11%" to "0.41%", shared by the cases in which a third harmonic reply fills all
// 31 places.
const Lines ThirtyOneTh = fields(1, 31, percent, "%");

// When the reply runs out, flutter and the automatic dropout test repeat the last field: 25
// flutter tokens are followed by "0.35%" twice. Without any earlier field there is nothing to
// repeat, and the curve stays empty. The limits are met exactly: 497 line ends and "12" make the
// 499 characters of a third harmonic capture, 537 and "98" the 539 of a dropout capture. Twelve
// commas use up a whole token, so the 5 behind them is lost. In "0.52NODATA%" the field is cut to
// "0.52NO", yet the mark still makes the curve 0.000.
INSTANTIATE_TEST_SUITE_P(
    Replies, ValueListReductionTest,
    ::testing::Values(
        ValueListCase{"ThirdHarmonicOf31Tokens", TestKind::ThirdHarmonic, false, reply(31, percent), ThirtyOneTh,
                      fields(1, 31, percent)},
        ValueListCase{"ThirdHarmonicLaterTokensUnused", TestKind::ThirdHarmonic, false, reply(40, percent),
                      ThirtyOneTh, fields(1, 31, percent)},
        ValueListCase{"ThirdHarmonicNoData", TestKind::ThirdHarmonic, false, "0.52%\nNODATA\n0.61%\n",
                      concat({{"0.52%", "NODATA%", "0.61%"}, repeated(28, "%")}), {"0.52", "0.000", "0.61"}},
        ValueListCase{"ThirdHarmonicHighIsZeroOnTheCurve", TestKind::ThirdHarmonic, false, "HIGH\n0.5%\n",
                      concat({{"HIGH%", "0.5%"}, repeated(29, "%")}), {"0.000", "0.5"}},
        ValueListCase{"ThirdHarmonicOf30Tokens", TestKind::ThirdHarmonic, false, reply(30, percent),
                      concat({fields(1, 30, percent, "%"), {"%"}}), fields(1, 30, percent)},
        ValueListCase{"ThirdHarmonicOf29Tokens", TestKind::ThirdHarmonic, false, reply(29, percent),
                      concat({fields(1, 29, percent, "%"), {"%", "%"}}), fields(1, 29, percent)},
        ValueListCase{"ThirdHarmonicLonePercentEleventh", TestKind::ThirdHarmonic, false,
                      reply(10, percent) + "%\n" + reply(20, [](size_t j) { return percent(j + 11); }),
                      concat({fields(1, 10, percent, "%"), {"%"}, fields(12, 31, percent, "%")}),
                      concat({fields(1, 10, percent), fields(12, 31, percent)})},
        ValueListCase{"ThirdHarmonicEmptyCapture", TestKind::ThirdHarmonic, false, "", repeated(31, "%"), {}},
        ValueListCase{"ThirdHarmonicFieldBeforeAComma", TestKind::ThirdHarmonic, false, "\"0.52,20dB\"",
                      concat({{"0.52%"}, repeated(30, "%")}), {"0.52"}},
        ValueListCase{"MaximumOutputLosesItsUnit", TestKind::MaximumOutput, false, "+7.0dBm\n-1.2dB\n",
                      concat({{"+7.0", "-1.2"}, repeated(19, "")}), {"+7.0", "-1.2"}},
        ValueListCase{"MaximumOutputLoneDecibel", TestKind::MaximumOutput, false, "+7.0dBm\ndB\n+7.1dBm\n",
                      concat({{"+7.0", "", "+7.1"}, repeated(18, "")}), {"+7.0", "+7.1"}},
        ValueListCase{"MaximumOutputEmptyCapture", TestKind::MaximumOutput, false, "", repeated(21, ""), {}},
        ValueListCase{"SpectralNoiseOf31Tokens", TestKind::SpectralNoise, false,
                      reply(31, [](size_t j) { return "-7" + std::to_string(j % 10) + ".5dB"; }),
                      fields(1, 31, [](size_t j) { return "-7" + std::to_string(j % 10) + ".5"; }),
                      fields(1, 31, [](size_t j) { return "-7" + std::to_string(j % 10) + ".5"; })},
        ValueListCase{"FlutterWowOf25TokensRepeatsTheLast", TestKind::FlutterWow, false, reply(25, percent),
                      concat({fields(1, 25, percent, "%"), repeated(2, "0.35%")}),
                      concat({fields(1, 25, percent), repeated(2, "0.35")})},
        ValueListCase{"FlutterWowRepeatsOverAGap", TestKind::FlutterWow, false, "\"\",\"%\"\n0.01%\n,\n",
                      concat({{"%", "%", "0.01%"}, repeated(24, "0.01%")}), repeated(25, "0.01")},
        ValueListCase{"FlutterWowEmptyCapture", TestKind::FlutterWow, false, "", repeated(27, "%"), {}},
        ValueListCase{"DropoutsRepeatTheLastOfEleven", TestKind::Dropout, false, reply(11, count),
                      concat({fields(1, 11, count), repeated(26, "11")}),
                      concat({fields(1, 11, count), repeated(26, "11")})},
        ValueListCase{"DropoutNoDataIsCutToN", TestKind::Dropout, false, "3\nNODATA\nHIGH\n",
                      concat({{"3", "N", "HIGH"}, repeated(34, "HIGH")}),
                      concat({{"3", "N", "0.000"}, repeated(34, "0.000")})},
        ValueListCase{"SingleDropoutOfElevenTokens", TestKind::Dropout, true, reply(11, count),
                      concat({fields(1, 11, count), repeated(16, "")}), fields(1, 11, count)},
        ValueListCase{"SingleThirdHarmonic", TestKind::ThirdHarmonic, true, reply(31, percent), ThirtyOneTh,
                      fields(1, 31, percent)},
        ValueListCase{"SingleSpectralNoiseEmpty", TestKind::SpectralNoise, true, "", repeated(31, ""), {}},
        ValueListCase{"CrLfLineEnds", TestKind::SpectralNoise, false, "-70.1dB\r\n-71.2dB\r\n",
                      concat({{"-70.1", "-71.2"}, repeated(29, "")}), {"-70.1", "-71.2"}},
        // Limits: shorter storage than the reply is cut, deterministically.
        ValueListCase{"ThirdHarmonicFieldCutToSix", TestKind::ThirdHarmonic, false, "1234567890%\n",
                      concat({{"123456%"}, repeated(30, "%")}), {"123456"}},
        ValueListCase{"ThirdHarmonicTokenCutToTwelve", TestKind::ThirdHarmonic, false,
                      std::string(12, ',') + "5%\n0.4%\n", concat({{"%", "0.4%"}, repeated(29, "%")}), {"0.4"}},
        ValueListCase{"ThirdHarmonicCaptureCutAt499", TestKind::ThirdHarmonic, false,
                      std::string(497, '\n') + "123%\n", concat({{"12%"}, repeated(30, "%")}), {"12"}},
        ValueListCase{"ThirdHarmonicMarkBeyondTheFieldCutStillCounts", TestKind::ThirdHarmonic, false,
                      "0.52NODATA%\n", concat({{"0.52NO%"}, repeated(30, "%")}), {"0.000"}},
        ValueListCase{"DropoutFieldCutToSeven", TestKind::Dropout, true, "123456789\n",
                      concat({{"1234567"}, repeated(26, "")}), {"1234567"}},
        ValueListCase{"DropoutCaptureCutAt539", TestKind::Dropout, true, std::string(537, '\n') + "987\n",
                      concat({{"98"}, repeated(26, "")}), {"98"}},
        ValueListCase{"FlutterWowNoDataFitsItsSevenCharacters", TestKind::FlutterWow, false, "NODATA%\n",
                      repeated(27, "NODATA%"), repeated(27, "0.000")}), test::CaseName{});

// One accepted kind and form, with the number of lines in both of its outputs and the text that
// follows each field in the value file.
struct Member {
    TestKind kind;
    bool single;
    size_t tokensUsed;
    const char* suffix;
};

using ValueListMemberTest = ReductionTest<Member>;

TEST_P(ValueListMemberTest, ReadsItsCaptureAndWritesItsTwoFiles) {
    const Member& m = GetParam();
    const MemberFiles names = filesOf(m.kind, m.single);
    // Fifty tokens are more than the 37 any member uses, so the last line shows where the
    // reduction stops: flutter ends with "27%". The reply has 9 * 2 + 41 * 3 = 141 characters, far
    // below the capture limits, so only the token count can cut it.
    test::writeFile(names.capture, reply(50, count));
    reduceValueList(m.kind, m.single);
    const Lines values = splitLines(test::readFile(names.values));
    ASSERT_EQ(values.size(), m.tokensUsed);
    EXPECT_EQ(values.back(), std::to_string(m.tokensUsed) + m.suffix);
    EXPECT_EQ(splitLines(test::readFile(names.curve)).size(), m.tokensUsed);
    // The capture, the values and the curve, with no temporary file beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 3);
}

TEST_P(ValueListMemberTest, AMissingCaptureEndsTheProgramWithStatusOne) {
    const Member& m = GetParam();
    try {
        reduceValueList(m.kind, m.single);
        // Reached only if nothing was thrown. The failure is recorded here because the checks in
        // the handler would otherwise be passed over unnoticed.
        ADD_FAILURE() << "no exit";
    } catch (const WorkingFileFailure& failure) {
        EXPECT_EQ(failure.kind(), WorkingFileFailure::Kind::NotOpened);
        // The failure has to name the capture of this very kind and form, since the name is what
        // tells the operator which file is missing.
        EXPECT_EQ(failure.fileName(), filesOf(m.kind, m.single).capture);
        EXPECT_EQ(programExitFor(failure).code(), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(filesOf(m.kind, m.single).values));
}

TEST_P(ValueListMemberTest, AnUnwritableValueFileEndsTheProgramWithStatusOne) {
    const Member& m = GetParam();
    const MemberFiles names = filesOf(m.kind, m.single);
    test::writeFile(names.capture, reply(50, count));
    // A directory in the place of the value file makes it impossible to create, while the curve's
    // name stays free. The curve must still not appear, because the two files belong to the same
    // reply.
    std::filesystem::create_directory(names.values);
    try {
        reduceValueList(m.kind, m.single);
        ADD_FAILURE() << "no exit";
    } catch (const WorkingFileFailure& failure) {
        EXPECT_EQ(failure.kind(), WorkingFileFailure::Kind::NotCreated);
        EXPECT_EQ(failure.fileName(), names.values);
        EXPECT_EQ(programExitFor(failure).code(), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(names.curve));
}

// The reverse of the test above: here the value file could be written and only the curve is
// read-only. The old values must survive, so the reduction has to know that both outputs can be
// replaced before it replaces either.
TEST_P(ValueListMemberTest, ACurveFileThatCannotBeReplacedLeavesTheValueFileAsItWas) {
    const Member& m = GetParam();
    const MemberFiles names = filesOf(m.kind, m.single);
    test::writeFile(names.capture, reply(50, count));
    test::writeFile(names.values, "old\n");
    test::writeFile(names.curve, "old\n");
    std::filesystem::permissions(names.curve, std::filesystem::perms::owner_read);
    try {
        reduceValueList(m.kind, m.single);
        ADD_FAILURE() << "no exit";
    } catch (const WorkingFileFailure& failure) {
        EXPECT_EQ(failure.kind(), WorkingFileFailure::Kind::NotCreated);
        EXPECT_EQ(failure.fileName(), names.curve);
        EXPECT_EQ(programExitFor(failure).code(), 1);
        // The message is the failure's kind put into words, followed by the file's name.
        EXPECT_EQ(programExitFor(failure).message(), std::string("cannot create ") + names.curve);
    }
    EXPECT_EQ(test::readFile(names.values), "old\n") << "no new values beside the old curve";
    // The capture and the two old outputs; new content prepared under another name must have been
    // removed again.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 3);
}

// Three kinds have both forms and two only the automatic one. Dropouts are the only kind whose
// line count depends on the form, 37 against 27. The case name adds "Single" because GoogleTest
// needs distinct names and those three kinds come up twice.
INSTANTIATE_TEST_SUITE_P(Members, ValueListMemberTest,
                         ::testing::Values(Member{TestKind::ThirdHarmonic, false, 31, "%"},
                                           Member{TestKind::MaximumOutput, false, 21, ""},
                                           Member{TestKind::SpectralNoise, false, 31, ""},
                                           Member{TestKind::FlutterWow, false, 27, "%"},
                                           Member{TestKind::Dropout, false, 37, ""},
                                           Member{TestKind::ThirdHarmonic, true, 31, "%"},
                                           Member{TestKind::SpectralNoise, true, 31, ""},
                                           Member{TestKind::Dropout, true, 27, ""}), [](const auto& info) { return test::testKindCaseName(info.param.kind) + (info.param.single ? "Single" : ""); });

// No capture is written here, so the refusal has to come from the kind and form themselves, with
// an exception other than the one for a missing file.
TEST(ValueListReductionKindsTest, KindsWithoutAValueListAreRefused) {
    test::ScopedStationDirectory directory;
    EXPECT_THROW(reduceValueList(TestKind::FrequencyResponse, false), std::invalid_argument);
    EXPECT_THROW(reduceValueList(TestKind::MaximumOutput, true), std::invalid_argument);
    EXPECT_THROW(reduceValueList(TestKind::FlutterWow, true), std::invalid_argument);
}

// The first run ends with 0.04 as the field to repeat. Had it been kept, the empty capture would
// give 27 lines of "0.04%" instead of bare percent signs, and a curve that is not empty.
TEST(ValueListReductionKindsTest, NothingIsKeptBetweenCalls) {
    test::ScopedStationDirectory directory;
    test::writeFile("flgrax.qvn", "0.04%\n");
    reduceValueList(TestKind::FlutterWow, false);
    test::writeFile("flgrax.qvn", "");
    reduceValueList(TestKind::FlutterWow, false);
    EXPECT_EQ(splitLines(test::readFile("fltext.qvn")), repeated(27, "%"));
    EXPECT_EQ(test::readFile("flline.qvn"), "");
}

} // namespace
} // namespace qvn
