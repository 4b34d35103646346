// The linux-gpib bus over the stand-in library (tests/support/fake_libgpib), in process.
#include "platform/gpib/linux_gpib/linux_gpib_bus.h"

#include "platform/gpib/gpib_result.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

namespace qvn::ni488 {
namespace {

class LinuxGpibBusTest : public ::testing::Test {
protected:
    std::vector<std::string> messages;
    LinuxGpibBus bus{Libgpib::load(QVN_FAKE_LIBGPIB), 0,
                     [this](const std::string& message) { messages.push_back(message); }, {28, 4}};
};

// The caller's buffer bounds the poll: a list longer than it is refused and nothing lands past its end.
TEST_F(LinuxGpibBusTest, SerialPollOfMoreDevicesThanTheBufferHoldsIsRefused) {
    std::array<uint8_t, 4> bytes = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(bus.gpibSerialPoll(0, "28,4", std::span(bytes).first(1)), gpib::kBadArgument);
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0, 0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(bus.gpibSerialPoll(0, "28,4", std::span(bytes).first(2)), gpib::kOk);
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0, 0, 0xAA, 0xAA}));
}

} // namespace
} // namespace qvn::ni488
