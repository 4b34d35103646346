#include "platform/gpib/tracing_bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <vector>

namespace qvn {
namespace {

// Answers every call with fixed data and a result that the test chooses.
class CannedBus final : public GpibBus {
public:
    int result = 0;
    std::string enterData = "LT,+0.0,-3.2dBm";
    std::vector<uint8_t> pollBytes = {0x41, 0x00};
    uint8_t statusByte = 0;

    int gpibStart(uint16_t& version) override {
        version = 0x110;
        return result;
    }
    int gpibInitBoard(int, int, int, int, int, int) override { return result; }
    int gpibClear(int, std::string_view) override { return result; }
    int gpibRemote(int, std::string_view) override { return result; }
    int gpibLocal(int, std::string_view) override { return result; }
    int gpibOutput(int, std::string_view, int, const char*, size_t) override { return result; }
    int gpibEnter(int, std::string_view, int, size_t max, size_t& received, char* buffer) override {
        received = std::min(max, enterData.size());
        std::memcpy(buffer, enterData.data(), received);
        return result;
    }
    int gpibSerialPoll(int, std::string_view, std::span<uint8_t> status) override {
        std::memcpy(status.data(), pollBytes.data(), std::min(pollBytes.size(), status.size()));
        return result;
    }
    int gpibStatus(int, uint8_t& status) override {
        status = statusByte;
        return result;
    }
};

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class TracingBusTest : public ::testing::Test {
protected:
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("qvn-tracing-bus-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
    uint64_t now = 100;
    CannedBus* canned = nullptr;

    std::vector<std::string> run(const std::function<void(GpibBus&)>& calls, int result = 0) {
        {
            Trace trace(path.string(), Trace::Mode::Truncate, [&] { return now; });
            auto inner = std::make_unique<CannedBus>();
            inner->result = result;
            canned = inner.get();
            TracingBus bus(std::move(inner), trace);
            calls(bus);
        }
        auto lines = readLines(path);
        std::filesystem::remove(path);
        return lines;
    }
};

TEST_F(TracingBusTest, WritesEachOperationWithItsFields) {
    auto lines = run([&](GpibBus& bus) {
        uint16_t version = 0;
        bus.gpibStart(version);
        bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102);
        bus.gpibClear(0, "4");
        bus.gpibRemote(0, "28");
        bus.gpibLocal(0, "4");
        bus.gpibOutput(0, "4", 0x81, "B100100xyz", 7);
        char buffer[17] = {};
        size_t received = 0;
        bus.gpibEnter(0, "28", 0x81, 16, received, buffer);
        uint8_t poll[36] = {};
        bus.gpibSerialPoll(0, "28,4", poll);
    });
    std::vector<std::string> expected = {
        R"({"t":100,"op":"gpibStart","result":0})",
        R"({"t":100,"op":"gpibInitBoard","result":0})",
        R"({"t":100,"op":"gpibClear","addr":"4","result":0})",
        R"({"t":100,"op":"gpibRemote","addr":"28","result":0})",
        R"({"t":100,"op":"gpibLocal","addr":"4","result":0})",
        R"({"t":100,"op":"gpibOutput","addr":"4","data":"B100100","options":129,"result":0})",
        R"({"t":100,"op":"gpibEnter","addr":"28","data":"LT,+0.0,-3.2dBm","max":16,"result":0})",
        R"({"t":100,"op":"gpibSerialPoll","addr":"28,4","result":0,"status":[65,0]})",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(TracingBusTest, SerialPollIntoAShortBufferRecordsAByteForEachDeviceAndReadsNoFurther) {
    auto lines = run([&](GpibBus& bus) {
        std::array<uint8_t, 2> poll = {0xAA, 0xAA};
        bus.gpibSerialPoll(0, "28,4,5", std::span(poll).first(1));
        EXPECT_EQ(poll[1], 0xAA);
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"t":100,"op":"gpibSerialPoll","addr":"28,4,5","result":0,"status":[65,0,0]})");
}

TEST_F(TracingBusTest, PassesResultsThroughAndRecordsThem) {
    int seen = 0;
    auto lines = run(
        [&](GpibBus& bus) {
            seen = bus.gpibOutput(0, "28", 0x85, "ST", 2);
        },
        7);
    EXPECT_EQ(seen, 7);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"t":100,"op":"gpibOutput","addr":"28","data":"ST","options":133,"result":7})");
}

TEST_F(TracingBusTest, EnterRecordsOnlyTheBytesReceived) {
    auto lines = run([&](GpibBus& bus) {
        canned->enterData = "+0.3dB 20.0kHz";
        char buffer[7] = {};
        size_t received = 0;
        bus.gpibEnter(0, "28", 0x81, 6, received, buffer);
        EXPECT_EQ(received, 6u);
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"t":100,"op":"gpibEnter","addr":"28","data":"+0.3dB","max":6,"result":0})");
}

TEST_F(TracingBusTest, CoalescesIdenticalStatusCalls) {
    auto lines = run([&](GpibBus& bus) {
        uint8_t status = 0;
        for (int i = 0; i < 3; ++i) bus.gpibStatus(0, status);
        now = 150;
        canned->statusByte = 6;
        bus.gpibStatus(0, status);
        EXPECT_EQ(status, 6);
    });
    std::vector<std::string> expected = {
        R"({"t":100,"op":"gpibStatus","result":0,"status":0,"count":3})",
        R"({"t":150,"op":"gpibStatus","result":0,"status":6,"count":1})",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace qvn
