/*
 * The line format shared with the adapter is tested in both directions: payloads and commands are
 * turned into lines, and a decoder turns fed bytes back into lines, however they were split.
 * Number replies are parsed strictly, so that garbled text does not pass as a value.
 */
#include "platform/gpib/prologix/prologix_framing.h"

#include <gtest/gtest.h>

namespace qvn::prologix {
namespace {

TEST(PrologixFramingTest, DataLinesEscapeTheFourSpecialBytesAndDecodeBack) {
    const std::string payload("+20dB\r\n\x1b end", 12);
    const std::string line = dataLine(payload);
    EXPECT_EQ(line, std::string("\x1b+20dB\x1b\r\x1b\n\x1b\x1b end\r\n"));
    LineDecoder decoder;
    decoder.feed(line.substr(0, 3)); // split inside an escape
    EXPECT_FALSE(decoder.next());
    decoder.feed(line.substr(3));
    auto decoded = decoder.next();
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->command); // an escaped '+' never makes a command
    EXPECT_EQ(decoded->text, payload);
}

TEST(PrologixFramingTest, CommandLinesAndBlankLines) {
    EXPECT_EQ(commandLine("spoll 28"), "++spoll 28\r\n");
    LineDecoder decoder;
    // The blank lines between the two texts give no result. The CR alone completes BL, without
    // waiting for a line feed.
    decoder.feed("++srq\r\n\r\n\nBL\r");
    auto first = decoder.next();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->command);
    EXPECT_EQ(first->text, "srq");
    auto second = decoder.next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, "BL");
    EXPECT_FALSE(decoder.next());
}

TEST(PrologixFramingTest, NumberReplies) {
    EXPECT_EQ(parseNumberReply("65\r\n"), 65);
    // Blanks around the number are ignored, and a 0 stays distinct from no number at all.
    EXPECT_EQ(parseNumberReply(" 0 "), 0);
    EXPECT_EQ(parseNumberReply(""), std::nullopt);
    EXPECT_EQ(parseNumberReply("Unrecognized command"), std::nullopt);
    // Digits followed by other text are refused as a whole and not read as 6.
    EXPECT_EQ(parseNumberReply("6x"), std::nullopt);
}

} // namespace
} // namespace qvn::prologix
