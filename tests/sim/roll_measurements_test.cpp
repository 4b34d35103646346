/*
 * Generates measurement replies for many seeds and checks that their text keeps to the form in
 * which it will be read: the number of tokens, the length limits and the shape of each number.
 * tokens and firstField repeat the reading rules here, so a reply is cut up as a reader would cut
 * it. The last test checks that a seed always gives the same roll and that neighbouring seeds
 * differ.
 */
#include "sim/roll_measurements.h"

#include <gtest/gtest.h>

#include <regex>

namespace qvn::sim {
namespace {

// The token rule of the reductions: cut at double quotes and newlines, drop empty pieces.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> result;
    std::string piece;
    for (char c : text) {
        if (c == '"' || c == '\n') {
            // Between a closing quote and the newline after it the piece is empty, so a quoted
            // line gives one token and not several.
            if (!piece.empty()) result.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Text after the last separator counts too, so a reply need not end in a newline.
    if (!piece.empty()) result.push_back(piece);
    return result;
}

// The first field of a token: the text before the first separator of its kind.
std::string firstField(const std::string& token, const std::string& separators) {
    size_t start = token.find_first_not_of(separators);
    if (start == std::string::npos) return {};
    // With "%" among the separators, "1.25%" gives "1.25". When no separator follows, the count is
    // larger than the token and substr takes the rest.
    return token.substr(start, token.find_first_of(separators, start) - start);
}

// Enough seeds for the rarer texts, such as NODATA and HIGH, to turn up.
constexpr int kSeeds = 200;

TEST(RollMeasurements, FrequencyResponseHas101TokensWithinTheLimit) {
    // A value takes 6 characters, with HIGH padded by two blanks, then come a space and 7
    // characters of frequency: 14 in all.
    const std::regex token(R"(([+-]\d\.\ddB|NODATA|HIGH  ) (\d\d\.\dkHz|\d\.\d\dkHz|\d\d\d\.\dHz|\d\d\.\d\dHz))");
    bool sawNoData = false, sawHigh = false;
    for (uint64_t seed = 0; seed < kSeeds; ++seed) {
        std::string reply = RollMeasurements(seed).frequencyResponse();
        // With one separator after each 14-character token the list takes 101 times 15, or 1515
        // characters.
        EXPECT_LE(reply.size(), 1515u);
        auto items = tokens(reply);
        // Fatal, because front and back below must not be called on an empty list.
        ASSERT_EQ(items.size(), 101u);
        // Skips the 6 characters of the value; the list runs from 20 kHz down to 40 Hz.
        EXPECT_EQ(items.front().substr(6), " 20.0kHz");
        EXPECT_EQ(items.back().substr(6), " 40.00Hz");
        for (const std::string& item : items) {
            EXPECT_TRUE(std::regex_match(item, token)) << item;
            sawNoData = sawNoData || item.find("NODATA") != std::string::npos;
            sawHigh = sawHigh || item.find("HIGH") != std::string::npos;
        }
    }
    // Without these two checks the pattern's special texts could go untested unnoticed.
    EXPECT_TRUE(sawNoData);
    EXPECT_TRUE(sawHigh);
}

TEST(RollMeasurements, ValueListsFitTheirReductions) {
    struct Kind {
        const char* name;
        std::string (RollMeasurements::*reply)() const;
        size_t tokenCount;
        // A set of single characters, not a word: "d" and "B" each end a field, so "-3.2dB" gives
        // "-3.2".
        std::string separators;
        size_t longestField;
        std::regex field;
    };
    const Kind kinds[] = {
        {"third harmonic", &RollMeasurements::thirdHarmonic, 31, "\",%\n", 6, std::regex(R"(\d+\.\d+|HIGH)")},
        {"maximum output", &RollMeasurements::maximumOutput, 21, "\",dB\n", 6, std::regex(R"([+-]\d+\.\d)")},
        {"spectral noise", &RollMeasurements::spectralNoise, 31, "\",dB\n", 6, std::regex(R"(-\d+\.\d)")},
        {"flutter and wow", &RollMeasurements::flutterWow, 27, "\",%\n", 7, std::regex(R"(\d\.\d\d\d)")},
        {"dropouts", &RollMeasurements::dropouts, 37, "\",DO\n", 7, std::regex(R"(\d+)")},
    };
    for (const Kind& kind : kinds) {
        for (uint64_t seed = 0; seed < kSeeds; ++seed) {
            // The inner parentheses are needed because a call binds tighter than the member
            // pointer operator.
            std::string reply = (RollMeasurements(seed).*kind.reply)();
            EXPECT_LE(reply.size(), 500u) << kind.name;
            auto items = tokens(reply);
            ASSERT_EQ(items.size(), kind.tokenCount) << kind.name;
            for (const std::string& item : items) {
                EXPECT_LE(item.size(), 12u) << kind.name << ": " << item;
                std::string field = firstField(item, kind.separators);
                EXPECT_LE(field.size(), kind.longestField) << kind.name << ": " << item;
                EXPECT_TRUE(std::regex_match(field, kind.field)) << kind.name << ": " << item;
            }
        }
    }
}

TEST(RollMeasurements, LevelReplyHasItsNumberInTheThirdPiece) {
    const std::regex level(R"(LT,\+0\.0,[+-]\d\.\ddBm)");
    for (uint64_t seed = 0; seed < kSeeds; ++seed) {
        std::string reply = RollMeasurements(seed).levelReply();
        // A reply such as "LT,+0.0,-3.2dBm" has 15 characters and so fits the 16 that the station
        // reads.
        EXPECT_LE(reply.size(), 16u);
        EXPECT_TRUE(std::regex_match(reply, level)) << reply;
    }
}

TEST(RollMeasurements, SameSeedSameRollOtherSeedOtherRoll) {
    EXPECT_EQ(RollMeasurements(3).frequencyResponse(), RollMeasurements(3).frequencyResponse());
    EXPECT_NE(RollMeasurements(3).frequencyResponse(), RollMeasurements(4).frequencyResponse());
    EXPECT_NE(RollMeasurements(3).dropouts(), RollMeasurements(4).dropouts());
}

} // namespace
} // namespace qvn::sim
