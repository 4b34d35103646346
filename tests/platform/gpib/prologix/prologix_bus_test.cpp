/*
 * Drives a PrologixBus against a ScriptedAdapter, so that the command lines, time-outs and
 * failures of the adapter protocol can be checked without hardware. The bus opens its stream
 * through a function of the fixture; the adapter records the lines the bus writes and queues
 * whatever the answers map holds for them, which the bus then reads back. Tests steer the next
 * exchange by changing answers, refuse, deafLines or the adapter's own flags between calls. Tests
 * of the operations after start-up begin with init(), which initialises the board and empties the
 * record, so their comparisons see only the operation's own traffic.
 */
#include "platform/gpib/prologix/prologix_bus.h"

#include "platform/gpib/gpib_link_lost.h"
#include "platform/gpib/gpib_result.h"
#include "platform/gpib/manual_waiter.h"
#include "platform/gpib/prologix/scripted_adapter.h"
#include "support/case_name.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace qvn::prologix {
namespace {

using Lines = std::vector<std::string>;

// Scripts append it to a reply where the instrument would have raised EOI; it must agree with the
// "++eot_char 4" sent at start-up.
constexpr char kEnd = 4; // the end mark the bus asks the adapter for

class PrologixBusTest : public ::testing::Test {
protected:
    ManualWaiter waiter;
    // Null until the first successful open, and set to the newest adapter at each later one.
    ScriptedAdapter* adapter = nullptr; // owned by the bus once opened
    int opened = 0;
    bool refuse = false;
    std::vector<std::string> messages;
    // Keyed by the whole line, with "++" for commands; a line without an entry gets silence. These
    // two queries are the ones start-up cannot do without.
    std::map<std::string, std::string> answers{{"++ver", "Bench version 1.0\r\n"}, {"++eos", "3\r\n"}};
    int deafLines = 0; // lines the adapter does not hear after each connection
    // Declared last because its callbacks use the members above: they are built before the bus and
    // destroyed after it.
    PrologixBus bus{[this](std::string& error) -> std::unique_ptr<ByteStream> {
                        if (refuse) {
                            error = "cannot connect to adapter.test:1234: Connection refused";
                            return nullptr;
                        }
                        auto stream = std::make_unique<ScriptedAdapter>();
                        // The count lives in the closure, so each connection starts again from 0.
                        // With deafLines at 3, the fourth line is the first to be answered.
                        stream->answer = [this, heard = 0](const LineDecoder::Line& line) mutable {
                            if (++heard <= deafLines) return std::string();
                            auto found = answers.find(line.command ? "++" + line.text : line.text);
                            return found == answers.end() ? std::string() : found->second;
                        };
                        adapter = stream.get();
                        ++opened;
                        return stream;
                    },
                    waiter, [this](const std::string& message) { messages.push_back(message); }, {28, 4},
                    PrologixBus::Timing{.replyMs = 200, .versionAttemptMs = 20, .versionWaitMs = 100}};

    // Returns void because ASSERT_EQ can only be used in a void function.
    void init() {
        uint16_t version = 0;
        ASSERT_EQ(bus.gpibStart(version), 0);
        ASSERT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), 0);
        adapter->lines.clear();
        adapter->written.clear();
    }
    // The length travels with the pointer, so the payload may hold control bytes and needs no
    // terminating NUL.
    int send(const char* addr, std::string_view text) { return bus.gpibOutput(0, addr, 0x81, text.data(), text.size()); }
    std::pair<int, std::string> enter(size_t max) {
        // One zeroed byte more than the bus may fill, so the buffer reads as a C string. Comparing
        // its length with received shows up stray bytes written after the reported count.
        std::vector<char> buffer(max + 1, 0);
        size_t received = 0;
        int result = bus.gpibEnter(0, "28", 0x81, max, received, buffer.data());
        EXPECT_EQ(received, std::string(buffer.data()).size());
        return {result, std::string(buffer.data())};
    }
};

TEST_F(PrologixBusTest, InitBoardClearsBothDevicesAndAsksForExactBytesAndVisibleEoi) {
    uint16_t version = 0;
    EXPECT_EQ(bus.gpibStart(version), 0);
    EXPECT_EQ(opened, 0); // the adapter is only contacted by the board initialisation
    ASSERT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), 0);
    // A bare "++eos" is a query, and its answer shows that the adapter has worked through the
    // lines before it; "++eos 3" is the setting and gets no answer. The addresses 28 and 4 are
    // those given to the bus in the fixture.
    EXPECT_EQ(adapter->lines,
              (Lines{"++ver", "++mode 1", "++eos", "++ifc", "++eos", "++addr 28", "++clr", "++addr 4", "++clr",
                     "++auto 0", "++eoi 1", "++eos", "++eos 3", "++eot_enable 1", "++eot_char 4", "++eos",
                     "++read_tmo_ms 3000", "++eos"}));
}

// Bytes a clone on a small board must hold between two of its answers.
std::vector<size_t> bytesBetweenAnswers(const Lines& lines) {
    // Starts with one open run, so back() is valid from the first line on.
    std::vector<size_t> runs{0};
    for (const std::string& line : lines) {
        runs.back() += line.size() + 2; // CR LF
        // A query's own bytes count in the run it closes: "++mode 1" and "++eos" make 10 + 7 = 17.
        if (line == "++ver" || line == "++eos") runs.push_back(0);
    }
    return runs;
}

TEST_F(PrologixBusTest, StartUpWaitsForTheAdapterAfterItsWorkAndNeverSendsMoreThanItHolds) {
    // A genuine controller's version, since "++savecfg 0" is not sent to the default one and the
    // longer start-up is wanted here.
    answers["++ver"] = "Prologix GPIB-ETHERNET Controller version 01.06.06.00\r\n";
    init();
    // init() emptied the record, so this second initialisation is the one examined, and it must
    // send the whole start-up again.
    ASSERT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), 0);
    const Lines& lines = adapter->lines;
    for (const char* working : {"++savecfg 0", "++mode 1", "++ifc"}) {
        auto found = std::find(lines.begin(), lines.end(), working);
        ASSERT_NE(found, lines.end()) << working;
        ASSERT_NE(found + 1, lines.end()) << working;
        EXPECT_EQ(found[1], "++eos") << "no handshake after " << working;
    }
    for (size_t run : bytesBetweenAnswers(lines)) EXPECT_LE(run, 64u);
    EXPECT_EQ(lines.back(), "++eos"); // every setting taken before the first operation
}

struct VersionCase {
    const char* name;
    const char* version;
    bool savingTurnedOff;
    friend void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.version; }
};

class SavedSettingsByController : public PrologixBusTest, public ::testing::WithParamInterface<VersionCase> {};

// A clone reads any ++savecfg as "save now" and would write its EEPROM at every start.
TEST_P(SavedSettingsByController, TurnedOffOnlyOnTheGenuineController) {
    answers["++ver"] = std::string(GetParam().version) + "\r\n";
    // Called directly, as init() would wipe the lines under test.
    ASSERT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), 0);
    const Lines& lines = adapter->lines;
    const bool sent = std::find(lines.begin(), lines.end(), "++savecfg 0") != lines.end();
    EXPECT_EQ(sent, GetParam().savingTurnedOff);
    if (sent) {
        EXPECT_EQ(lines[1], "++savecfg 0"); // before any setting changes
    }
    // Matching the prefix also catches a repeat or another argument, such as "++savecfg 1".
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("++savecfg", 0) == 0; }),
              sent ? 1 : 0);
}

// The unknown clone also says "GPIB-USB", so recognising a genuine controller by those words alone
// would fail.
INSTANTIATE_TEST_SUITE_P(
    Versions, SavedSettingsByController,
    ::testing::Values(VersionCase{"PrologixEthernet", "Prologix GPIB-ETHERNET Controller version 01.06.06.00", true},
                      VersionCase{"PrologixUsb", "Prologix GPIB-USB Controller version 6.107", true},
                      VersionCase{"Ar488", "AR488 GPIB controller, ver. 0.51.29, 18/03/2025", false},
                      VersionCase{"UnknownClone", "GPIB-USB adapter 1.2", false}),
    test::CaseName{});

TEST_F(PrologixBusTest, TheAdapterSaysWhichItIsForTheRecordOfTheTest) {
    EXPECT_EQ(bus.adapterVersion(), "") << "nothing asked yet";
    init();
    // The version is kept without its CR LF.
    EXPECT_EQ(bus.adapterVersion(), "Bench version 1.0");
}

TEST_F(PrologixBusTest, LateAnswerToAnEarlierVersionQueryIsNotTakenForTheHandshake) {
    // This text is queued ahead of the answer to the next "++eos", so the handshake has to pass
    // over it and wait for the 3.
    answers["++mode 1"] = "Bench version 1.0\r\n"; // the second ++ver's answer, arriving late
    EXPECT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrologixBusTest, AdapterDeafAfterTheOpenIsAskedForItsVersionAgain) {
    deafLines = 3;
    ASSERT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), 0);
    // The adapter records a line before deciding whether to answer, so the three unheard queries
    // are counted too.
    EXPECT_EQ(std::count(adapter->lines.begin(), adapter->lines.end(), "++ver"), 4);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrologixBusTest, AdapterThatDoesNotAnswerFailsTheInitialisationWithAMessage) {
    answers.clear();
    EXPECT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), gpib::kTimeout);
    // The failure is reported once, however often the version was asked for.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "GPIB adapter adapter.test:1234 does not answer");
}

TEST_F(PrologixBusTest, AdapterThatBabblesWithoutALineEndStillTimesOut) {
    uint16_t version = 0;
    bus.gpibStart(version);
    answers.clear();
    ASSERT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), gpib::kTimeout); // connects, no answer
    // With babble set, readSome keeps returning Data and never Timeout, so a wait that ended only
    // on a read time-out would not end.
    adapter->babble = "x";
    EXPECT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), gpib::kTimeout);
}

TEST_F(PrologixBusTest, UnreachableAdapterIsNotConnectedWithTheReason) {
    refuse = true;
    // No stream at all is kNotConnected, while an open but silent adapter is kTimeout; the
    // opener's own reason must reach the message.
    EXPECT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), gpib::kNotConnected);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Connection refused"), std::string::npos);
}

TEST_F(PrologixBusTest, OutputEscapesPayloadAndAddressesOnlyOnChange) {
    init();
    ASSERT_EQ(send("28", std::string_view("A+B\r\n\x1b", 6)), 0);
    ASSERT_EQ(send("28", "BL"), 0);
    ASSERT_EQ(send("4", "B200000"), 0);
    // An ESC goes before each '+', CR, LF and ESC of the payload, and only an unescaped CR LF ends
    // the line. "BL" has no "++addr" before it because 28 is still selected.
    EXPECT_EQ(adapter->written, "++addr 28\r\nA\x1b+B\x1b\r\x1b\n\x1b\x1b\r\nBL\r\n++addr 4\r\nB200000\r\n");
    EXPECT_EQ(adapter->lines[1], std::string("A+B\r\n\x1b"));
}

TEST_F(PrologixBusTest, DeviceCommandsPerAddressInListOrder) {
    init();
    EXPECT_EQ(bus.gpibRemote(0, "4"), 0);
    EXPECT_EQ(bus.gpibRemote(0, "4"), 0); // remote again after a local: addressed again
    EXPECT_EQ(bus.gpibClear(0, "28,4"), 0);
    EXPECT_EQ(bus.gpibLocal(0, "4"), 0);
    // "++loc" needs no address line, as clearing "28,4" left 4 selected.
    EXPECT_EQ(adapter->lines, (Lines{"++addr 4", "++auto 0", "++addr 4", "++auto 0", "++addr 28", "++clr", "++addr 4",
                                     "++clr", "++loc"}));
    EXPECT_EQ(bus.gpibClear(0, "28,x"), gpib::kBadArgument);
    EXPECT_EQ(bus.gpibLocal(1, "4"), gpib::kBadArgument);
}

TEST_F(PrologixBusTest, EnterStopsAtEoiOrTheMaximumAndDrainsTheRest) {
    init();
    answers["++read eoi"] = std::string("LT,+0.0,-3.2dBm") + kEnd;
    // The reply has 15 characters, so the end mark stops it before the maximum of 16 and is not
    // handed on as data.
    EXPECT_EQ(enter(16), std::make_pair(0, std::string("LT,+0.0,-3.2dBm")));
    answers["++read eoi"] = std::string("+0.3dB 20.0kHz\n+0.2dB 19.0kHz\n") + kEnd;
    // The first line is exactly 15 characters with its newline, so the maximum ends this read with
    // success; the second line and the end mark must not stay queued.
    EXPECT_EQ(enter(15), std::make_pair(0, std::string("+0.3dB 20.0kHz\n")));
    EXPECT_TRUE(adapter->inbox.empty());
    EXPECT_EQ(adapter->lines, (Lines{"++addr 28", "++read eoi", "++read eoi"}));
}

TEST_F(PrologixBusTest, SilentInstrumentTimesOutKeepingWhatCame) {
    init();
    EXPECT_EQ(enter(16), std::make_pair(gpib::kTimeout, std::string()));
    answers["++read eoi"] = "LT,+0"; // no EOI: the adapter gave up
    // The missing end mark is what tells a cut-off reply from a complete one: the part that came
    // is kept, but the result is a time-out.
    EXPECT_EQ(enter(16), std::make_pair(gpib::kTimeout, std::string("LT,+0")));
    // A silent instrument is no fault of the adapter, so no message is raised.
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrologixBusTest, LateReplyIsNotTakenForTheNextOne) {
    init();
    EXPECT_EQ(enter(16).first, gpib::kTimeout);
    // The new answer is queued behind these bytes, so unless the bus drops them before asking, it
    // would return -3.2dBm, the old reading.
    adapter->inbox = std::string("LT,+0.0,-3.2dBm") + kEnd; // arrives after our time-out
    answers["++read eoi"] = std::string("LT,+0.0,+1.0dBm") + kEnd;
    EXPECT_EQ(enter(16), std::make_pair(0, std::string("LT,+0.0,+1.0dBm")));
}

TEST_F(PrologixBusTest, SerialPollReadsTheDecimalByteOfEachDevice) {
    init();
    answers["++spoll 28"] = "65\r\n";
    answers["++spoll 4"] = "0\r\n";
    uint8_t status[36] = {};
    EXPECT_EQ(bus.gpibSerialPoll(0, "28,4", status), 0);
    // The adapter answers in decimal: "65" is 0x41. The bytes stand in the order of the address
    // list.
    EXPECT_EQ(status[0], 0x41);
    EXPECT_EQ(status[1], 0);
    // No device at the address: no reply at all.
    uint8_t silent[36] = {0xFF};
    EXPECT_EQ(bus.gpibSerialPoll(0, "7", silent), gpib::kTimeout);
    // It started as 0xFF, so the 0 shows that the bus wrote it.
    EXPECT_EQ(silent[0], 0);
    answers["++spoll 28"] = "Unrecognized command\r\n";
    // A reply that is not a number is an adapter error, distinct from the silence of an absent
    // device.
    EXPECT_EQ(bus.gpibSerialPoll(0, "28", status), gpib::kAdapterError);
}

// How often to ask is the wait's business: the bus lets no station time pass.
TEST_F(PrologixBusTest, StatusReportsSrqAsSixAndLeavesThePausesToTheWait) {
    init();
    const uint64_t before = waiter.now;
    answers["++srq"] = "0\r\n";
    uint8_t status = 0xFF;
    EXPECT_EQ(bus.gpibStatus(0, status), 0);
    EXPECT_EQ(status, 0);
    // ManualWaiter's time moves only when waitMs is called, so an equal time shows that the bus
    // did not pause.
    EXPECT_EQ(waiter.now, before);
    answers["++srq"] = "1\r\n";
    EXPECT_EQ(bus.gpibStatus(0, status), 0);
    EXPECT_EQ(status, 6);
    EXPECT_EQ(waiter.now, before);
    answers["++srq"] = "maybe\r\n";
    EXPECT_EQ(bus.gpibStatus(0, status), gpib::kAdapterError);
    // Cleared on a bad answer, so a caller that ignores the result does not go on seeing the 6
    // from the poll before.
    EXPECT_EQ(status, 0);
}

TEST_F(PrologixBusTest, DroppedConnectionFailsWithOneMessageUntilTheNextInitialisation) {
    init();
    adapter->closed = true;
    EXPECT_EQ(send("4", "B200000"), gpib::kNotConnected);
    // The later operations fail too, without another message and without connecting again; only
    // gpibInitBoard opens a new stream.
    EXPECT_EQ(bus.gpibClear(0, "4"), gpib::kNotConnected);
    EXPECT_EQ(enter(16).first, gpib::kNotConnected);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "GPIB adapter adapter.test:1234: the connection was closed");
    EXPECT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), 0);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(send("4", "B200000"), 0);
}

// The busy poll of a service request ignores results, so a dead adapter must end the program:
// the bus reports the link lost, and the wait for completion ends the program on it.
class ServiceRequestWaitOnADeadAdapter : public PrologixBusTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ServiceRequestWaitOnADeadAdapter, EndsTheProgram) {
    const bool silent = GetParam();
    init();
    answers["++srq"] = "0\r\n";
    uint8_t status = 0;
    // One good poll first, so that the failure below comes from a link that was working.
    EXPECT_EQ(bus.gpibStatus(0, status), 0);
    // The adapter itself answers "++srq", so silence here means a dead adapter, unlike an
    // unanswered serial poll, which only returns kTimeout.
    if (silent) answers.erase("++srq");
    else adapter->closed = true;
    try {
        bus.gpibStatus(0, status);
        FAIL() << "the wait would spin on a dead adapter";
    } catch (const GpibLinkLost& lost) {
        // The exception reads the same in both cases; only the message to the operator tells
        // silence from a closed connection.
        EXPECT_EQ(std::string(lost.what()),
                  "no link to the GPIB adapter adapter.test:1234 while waiting for a service request");
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(silent ? "stopped answering" : "connection was closed"), std::string::npos);
}

// Names the two runs Silent and Closed in place of the default index.
INSTANTIATE_TEST_SUITE_P(SilentOrClosed, ServiceRequestWaitOnADeadAdapter, ::testing::Bool(), [](const auto& info) { return std::string(info.param ? "Silent" : "Closed"); });

} // namespace
} // namespace qvn::prologix
