// The linux-gpib bus over the stand-in library (tests/support/fake_libgpib), in process.
#include "platform/gpib/linux_gpib/linux_gpib_bus.h"

#include "platform/gpib/gpib_result.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <span>

namespace qvn::ni488 {
namespace {

class LinuxGpibBusTest : public ::testing::Test {
protected:
    std::vector<std::string> messages;
    LinuxGpibBus bus{Libgpib::load(QVN_FAKE_LIBGPIB), 0,
                     [this](const std::string& message) { messages.push_back(message); }, {28, 4}, '\x03'};
};

// The caller's buffer bounds the poll: a list longer than it is refused and nothing lands past its end.
TEST_F(LinuxGpibBusTest, SerialPollOfMoreDevicesThanTheBufferHoldsIsRefused) {
    std::array<uint8_t, 4> bytes = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(bus.gpibSerialPoll(0, "28,4", std::span(bytes).first(1)), gpib::kBadArgument);
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0, 0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(bus.gpibSerialPoll(0, "28,4", std::span(bytes).first(2)), gpib::kOk);
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0, 0, 0xAA, 0xAA}));
}

// A device that does not answer the serial poll: the library's serial-poll time-out (1 s), then EABO,
// which the station takes as a silent device, as on the Prologix bus.
TEST_F(LinuxGpibBusTest, SerialPollOfAnAddressWithoutADeviceWaitsOneSecondAndIsSilence) {
    uint8_t status[36] = {0xFF};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(bus.gpibSerialPoll(0, "7", status), gpib::kTimeout);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(1000));
    EXPECT_LT(took, std::chrono::milliseconds(2000));
    EXPECT_EQ(status[0], 0);
    EXPECT_TRUE(messages.empty());
}

// The stand-in's reads, as the real library's: END only with the byte that came with EOI (or the EOS
// byte); a read that finds nothing more to come waits for the descriptor's time-out.
TEST(StandInLibrary, ReadEndsOnlyWithEoiAndOtherwiseWaitsItsTimeout) {
    auto library = Libgpib::load(QVN_FAKE_LIBGPIB);
    ASSERT_NE(library, nullptr);
    constexpr int T100ms = 9;
    const int ud = library->ibdev(0, 28, 0, T100ms, 1, 0);
    ASSERT_GE(ud, 0);
    ASSERT_EQ(library->ibwrt(ud, "BL", 2) & ERR, 0);
    char reply[64] = {};
    int ibsta = library->ibrd(ud, reply, 8);
    EXPECT_EQ(ibsta & (ERR | END), 0) << "END before the last byte";
    EXPECT_EQ(library->count(), 8);
    ibsta = library->ibrd(ud, reply + 8, 32);
    EXPECT_EQ(ibsta & (ERR | END), END);
    EXPECT_EQ(std::string(reply).rfind("LT,+0.0,", 0), 0u) << reply;
    EXPECT_EQ(std::string(reply).size(), 8 + static_cast<size_t>(library->count()));
    const auto start = std::chrono::steady_clock::now();
    ibsta = library->ibrd(ud, reply, 32);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(ibsta & (ERR | TIMO | END), ERR | TIMO);
    EXPECT_EQ(library->error(), EABO);
    EXPECT_EQ(library->count(), 0);
}

TEST(StandInLibrary, BoardIndexOutsideGpibConfIsNoDescriptorAndAnAbsentBoardIsNoBoard) {
    auto library = Libgpib::load(QVN_FAKE_LIBGPIB);
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library->ibsic(2) & ERR, 0);
    EXPECT_EQ(library->error(), EARG);
    EXPECT_LT(library->ibdev(2, 28, 0, T3s, 1, 0), 0);
    EXPECT_EQ(library->error(), EARG);
    EXPECT_NE(library->ibsic(1) & ERR, 0);
    EXPECT_EQ(library->error(), ENEB);
}

} // namespace
} // namespace qvn::ni488
