/*
 * Covers the two halves of capturing a reply: reading it from the bus up to a byte limit or the
 * first NUL, and writing it unchanged to a file. A file that cannot be created is reported by an
 * exception that maps to exit code 1.
 */
#include "instrument/reply_capture.h"

#include "instrument/bench_station.h"
#include "instrument/gpib_calls.h"
#include "results/working_file_failure.h"
#include "shell/run_failure_exit.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::BenchStation;

struct ReplyCase {
    const char* name;
    const char* reply; // JSON string content
    size_t maxBytes;
    std::string expected;
};

class ReadReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReadReplyTest, ReadsAtMostTheMaximumAndStopsAtTheFirstNul) {
    BenchStation station(std::string(R"({"replies": {"TLCP+20dB": ")") + GetParam().reply + R"("}})");
    // Replies are keyed by command, so the command has to go out before there is anything to read.
    ASSERT_EQ(sendText(station->bus(), "28", "TLCP+20dB"), 0);
    EXPECT_EQ(readReply(station.bench(), GetParam().maxBytes), GetParam().expected);
    EXPECT_EQ(station.operations().front(), "out 28 TLCP+20dB");
    EXPECT_EQ(station.operations().at(1), "delay 1000");
}

INSTANTIATE_TEST_SUITE_P(Replies, ReadReplyTest,
                         ::testing::Values(ReplyCase{"Whole", R"(\"1.5\"\r\n\"2\")", 500, "\"1.5\"\r\n\"2\""},
                                           ReplyCase{"CutAtTheMaximum", "0123456789", 5, "01234"},
                                           ReplyCase{"UpToTheNul", R"(abc\u0000def)", 500, "abc"},
                                           ReplyCase{"Empty", "", 500, ""}), test::CaseName{});

TEST(WriteCaptureTest, ReplacesTheFileWithExactlyTheReply) {
    test::ScopedStationDirectory dir;
    // The old content is longer than the new five bytes, so a write that did not truncate would
    // leave a visible tail.
    test::writeFile("nsgrax.qvn", "an older and longer capture");
    writeCapture("nsgrax.qvn", "\"1\"\r\n");
    EXPECT_EQ(test::readFile("nsgrax.qvn"), "\"1\"\r\n");
}

TEST(WriteCaptureTest, AFileThatCannotBeCreatedEndsTheProgramWithExitCodeOne) {
    test::ScopedStationDirectory dir;
    // A directory of the same name makes creating the file fail.
    std::filesystem::create_directory("nsgrax.qvn");
    try {
        writeCapture("nsgrax.qvn", "x");
        FAIL() << "the capture was taken as written";
    } catch (const WorkingFileFailure& failure) {
        EXPECT_EQ(failure.kind(), WorkingFileFailure::Kind::NotCreated);
        EXPECT_EQ(failure.fileName(), "nsgrax.qvn");
        EXPECT_EQ(programExitFor(failure).code(), 1);
    }
}

} // namespace
} // namespace qvn
