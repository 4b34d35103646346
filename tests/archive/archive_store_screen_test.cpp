/*
 * Checks what storing a finished test leaves behind: the archive record with its files, the
 * numbered copies, the steps in the recovery log, the message and its pause on the screen, and the
 * printed lines. A backend that refuses a chosen call with a chosen error stands in for a broken
 * or distant archive. In the refusals tested the copies are still made, and unless the archive
 * file is missing the test is kept in the spool, from where a later start or store sends it. A
 * recovery log that cannot be set up ends the program instead.
 */
#include "archive/archive_store_screen.h"

#include "archive/archive_list_line.h"
#include "archive/archive_spool_notice.h"
#include "archive/spool_at_start_up.h"
#include "platform/program_exit.h"
#include "shell/archive_log_exit.h"
#include "storage/archive_fixture.h"
#include "storage/archive_spool.h"
#include "storage/archive_bench.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"
#include "support/test_station.h"
#include "support/case_name.h"
#include "verdict/working_verdict.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

namespace qvn {
namespace {

using test::allCopiesOf;
using test::archivedRecords;
using test::rollHeader;

// Reads the pauses back from the station's trace, which holds one JSON object per line. A message
// that is shown leaves one entry of 3000 here, and a silent store leaves an empty list.
std::vector<uint32_t> delays(const std::string& tracePath) {
    std::vector<uint32_t> out;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["op"] == "delayMs") out.push_back(j["ms"]);
    }
    return out;
}

class StoreTest : public ::testing::Test {
protected:
    test::ScopedStationDirectory dir;
    // The trace is written from the start, since delays() is how the tests learn whether a message
    // was held on the screen.
    std::unique_ptr<Station> station = test::makeTestStation({.tracePath = "trace.jsonl"});
};

TEST_F(StoreTest, StoresOneRecordWithItsFilesAndThirteenCopiesUnderALoggedTransaction) {
    test::installArchive();
    // Put there before the store so that the last check can see it come back from under the
    // message.
    station->console().putText("the sequence's screen", 0x07, 0, 0);
    testing::internal::CaptureStdout();
    test::storeFinishedTest(*station, rollHeader("K12", "45", "07"), "first");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 1u);
    const ArchiveRecord& r = records[0].record;
    // The fields stand end to end at fixed widths, filled with blanks and without separators:
    // \"K12 \" is the batch in its four characters, and the operator takes the last ten.
    EXPECT_EQ(std::string(r.bytes().data(), 57),
              "Ja02/8002:03K12 PT7  123 0.0014     4445240007 Smith     ");
    // An assertion that stops the test, because the checks below index into the files.
    ASSERT_EQ(records[0].files.size(), StoredFilesPerTest);
    // The test's files, its verdict, its bench, then the master's files it was compared with.
    EXPECT_EQ(records[0].files[ArchivedFileCount].number, VerdictFileNumber);
    EXPECT_EQ(records[0].files[ArchivedFileCount + 1].number, BenchFileNumber);
    for (size_t i = 0; i < ArchivedFileCount; ++i) {
        // The master's files follow the test's own, the verdict and the bench, so master file i is
        // at ArchivedFileCount + 2 + i. Its number is that of the matching test file plus
        // StoredMasterNumberOffset.
        const StoredFile& master = records[0].files[ArchivedFileCount + 2 + i];
        EXPECT_EQ(records[0].files[i].number, ArchivedFiles[i].number);
        EXPECT_EQ(records[0].files[i].content, test::readFile(ArchivedFiles[i].workingFile));
        EXPECT_EQ(master.number, ArchivedFiles[i].number + StoredMasterNumberOffset);
        EXPECT_EQ(master.content, test::readFile(ArchivedMasterFiles[i].workingFile));
    }
    EXPECT_TRUE(allCopiesOf("K124507", "first"));
    // The copies' numbers have a gap: there is no copy 4, though 5 and 14 exist.
    EXPECT_FALSE(std::filesystem::exists("K124507.4"));
    EXPECT_EQ(test::recoveryLogSteps(), (std::vector<std::string>{"BEGIN", "WRITE", "COMMIT"}));
    EXPECT_EQ(delays("trace.jsonl"), std::vector<uint32_t>{3000});
    EXPECT_EQ(test::screenRow(*station, 0).substr(0, 21), "the sequence's screen") << "the saved screen is back";
}

TEST_F(StoreTest, WithoutArchiveFileShowsNothingAndMakesTheCopies) {
    testing::internal::CaptureStdout();
    test::storeFinishedTest(*station, rollHeader("K12", "45", "07"), "first");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(std::filesystem::exists(ArchiveFileName));
    EXPECT_TRUE(allCopiesOf("K124507", "first"));
    EXPECT_TRUE(delays("trace.jsonl").empty()) << "nothing is shown";
    // The log transaction is begun before the archive is found missing, so it has to be closed
    // with a rollback even though nothing was written.
    EXPECT_EQ(test::recoveryLogSteps(), (std::vector<std::string>{"BEGIN", "ROLLBACK"}));
}

// One way for the archive to turn down a record. A refuse value of 0 lets the call through;
// another value is the error the call gives. The printed text is what comes before the line about
// the archive, and logged holds the recovery log's steps.
struct RefusalCase {
    const char* name;
    int refuseInsert;
    int refuseCommit;
    const char* printed;
    std::vector<std::string> logged;
};

class StoreRefusalTest : public StoreTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused record is tried a second time after the cleanup. The test checks that the store still
// returns, reports the failure once, and leaves the test in the spool rather than in the archive.
TEST_P(StoreRefusalTest, ShowsTheFailureKeepsTheTestPrintsCleanupAndReturnsAfterTheSecondAttempt) {
    test::installArchive();
    auto backend = std::make_unique<test::RefusingBackend>();
    backend->refuseInsert = GetParam().refuseInsert;
    backend->refuseCommit = GetParam().refuseCommit;
    // The station's isam takes over the backend; this plain pointer stays usable for the insert
    // count as long as the station keeps that backend.
    auto* refusing = backend.get();
    station->isam().setBackend(std::move(backend));
    testing::internal::CaptureStdout();
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "first");
    station->console().pushScreen();
    const StoreOutcome outcome = storeTest(*station, judgeWorkingTest("."), TestBench{});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind(std::string(GetParam().printed) + "Archive oxfile: the record cannot be written (", 0), 0u)
        << printed;
    EXPECT_NE(printed.find("the test is kept in archive-spool/"), std::string::npos) << printed;
    // \"Finished cleanup\" and its line end are 17 characters, so this compares the very last line
    // printed.
    EXPECT_EQ(printed.substr(printed.size() - 17), "Finished cleanup\n");
    EXPECT_EQ(outcome.result, StoreOutcome::Result::Spooled);
    EXPECT_EQ(outcome.reason.rfind("the record cannot be written: ", 0), 0u) << outcome.reason;
    EXPECT_EQ(refusing->inserts, 1) << "the second attempt ends at the refused open";
    EXPECT_TRUE(archivedRecords().empty());
    ASSERT_EQ(spooledTests().size(), 1u) << "the test waits for the next store";
    EXPECT_TRUE(allCopiesOf("K124507", "first"));
    // Two attempts, but one message and one pause.
    EXPECT_EQ(delays("trace.jsonl"), std::vector<uint32_t>{3000});
    EXPECT_EQ(test::recoveryLogSteps(), GetParam().logged);
    EXPECT_LT(station->isam().isopen(ArchiveFileName, StoreOpenMode), 0) << "the log stays closed";
}

// A refused write never reaches the WRITE step, and iswrite prints its own error line. A refused
// commit comes after WRITE was logged and adds no line before the archive's.
INSTANTIATE_TEST_SUITE_P(Refusals, StoreRefusalTest,
                         ::testing::Values(RefusalCase{"write", IsamDuplicateKey, 0, "iswrite error 100 for oxfile\n",
                                                       {"BEGIN", "ROLLBACK"}},
                                           RefusalCase{"commit", 0, IsamStorageFailure, "",
                                                       {"BEGIN", "WRITE", "ROLLBACK"}}), test::CaseName{});

TEST_F(StoreTest, RefusedWriteShowsTheFailureTextAtItsPlace) {
    test::installArchive();
    auto backend = std::make_unique<test::RefusingBackend>();
    backend->refuseInsert = IsamDuplicateKey;
    station->isam().setBackend(std::move(backend));
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "first");
    // Nothing pushed: the screen keeps what the store put there.
    testing::internal::CaptureStdout();
    storeTest(*station, judgeWorkingTest("."), TestBench{});
    testing::internal::GetCapturedStdout();
    const std::string row4 = test::screenRow(*station, 4);
    // The text is 32 characters long and starts at column 23; a moved or shortened message fails
    // here.
    EXPECT_EQ(row4.substr(23, 32), "The Data-Base Transaction Failed");
    EXPECT_EQ(test::attributeAt(*station, 4, 23), 0x0F);
}

TEST_F(StoreTest, ADiskTooFullForTheArchiveShowsTheFailureKeepsTheTestAndTheNextStartStoresItOnce) {
    test::installArchive();
    auto backend = std::make_unique<test::RefusingBackend>();
    // Refusing the describe makes the archive's open fail, before a record is written.
    backend->refuseDescribe = ENOSPC; // no room for the database's write-ahead log
    station->isam().setBackend(std::move(backend));
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "full");
    testing::internal::CaptureStdout();
    const StoreOutcome outcome = storeTest(*station, judgeWorkingTest("."), TestBench{});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("(No space left on device): the test is kept in archive-spool/"), std::string::npos)
        << printed;
    EXPECT_EQ(test::screenRow(*station, 4).substr(23, 32), "The Data-Base Transaction Failed");
    // The second line of the message, two rows below the failure, tells the operator that the test
    // was kept.
    EXPECT_NE(test::screenRow(*station, 6).find(KeptAfterFailureText), std::string::npos);
    EXPECT_EQ(delays("trace.jsonl"), std::vector<uint32_t>{3000});
    EXPECT_EQ(outcome.result, StoreOutcome::Result::Spooled);
    EXPECT_NE(outcome.reason.find("No space left on device"), std::string::npos) << outcome.reason;
    EXPECT_TRUE(archivedRecords().empty());
    auto spooled = spooledTests();
    ASSERT_EQ(spooled.size(), 1u);
    // The spool holds the full set, with verdict, bench and master files, so the later send does
    // not depend on the working files.
    EXPECT_EQ(spooled[0].copy.files.size(), StoredFilesPerTest);

    // Room again at the next start: the kept test goes in, once.
    for (int start = 0; start < 2; ++start) {
        // Each round is a fresh station, as after a restart. The first sends the test and empties
        // the spool; the second must find nothing to send, or there would be two records.
        auto next = test::makeTestStation();
        next->console().pushScreen();
        testing::internal::CaptureStdout();
        sendAndTellSpooledTests(*next);
        testing::internal::GetCapturedStdout();
    }
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].record.load(ArchiveField::Operator), "Smith");
    // Compared with the spooled copy read before the send, so the files went into the archive
    // unchanged.
    EXPECT_EQ(records[0].files, spooled[0].copy.files);
    EXPECT_TRUE(spooledTests().empty());
}

// An error met when the archive is opened, and what the store makes of it: the result it returns
// and whether the test goes to the spool.
struct OpenFailureCase {
    const char* name;
    int error;
    StoreOutcome::Result result;
    bool spooled;
};

class StoreOpenFailureTest : public StoreTest, public ::testing::WithParamInterface<OpenFailureCase> {};

// Only a missing archive file is passed over in silence; every other refusal keeps the test.
TEST_P(StoreOpenFailureTest, OnlyAMissingArchiveFileIsPassedOverInSilence) {
    test::installArchive();
    auto backend = std::make_unique<test::RefusingBackend>();
    backend->refuseDescribe = GetParam().error;
    station->isam().setBackend(std::move(backend));
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "t");
    station->console().pushScreen();
    testing::internal::CaptureStdout();
    const StoreOutcome outcome = storeTest(*station, judgeWorkingTest("."), TestBench{});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(outcome.result, GetParam().result);
    EXPECT_EQ(spooledTests().size(), GetParam().spooled ? 1u : 0u);
    // The message and the spool go together: a pause is traced exactly when the test was kept.
    EXPECT_EQ(delays("trace.jsonl").empty(), !GetParam().spooled);
    EXPECT_TRUE(allCopiesOf("K124507", "t"));
}

// ENOENT means a station without an archive, so there is nothing to send to later. With the other
// three errors an archive may well exist, and the test waits for it.
INSTANTIATE_TEST_SUITE_P(
    Opens, StoreOpenFailureTest,
    ::testing::Values(OpenFailureCase{"missingFile", ENOENT, StoreOutcome::Result::Failed, false},
                      OpenFailureCase{"notAnArchive", IsamBadFile, StoreOutcome::Result::Spooled, true},
                      OpenFailureCase{"storageFailure", IsamStorageFailure, StoreOutcome::Result::Spooled, true},
                      OpenFailureCase{"readOnlyDisk", EROFS, StoreOutcome::Result::Spooled, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(StoreTest, SuccessTextStandsAtItsPlace) {
    test::installArchive();
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "first");
    storeTest(*station, judgeWorkingTest("."), TestBench{}); // nothing pushed: the screen keeps what the store put there
    const std::string row4 = test::screenRow(*station, 4);
    EXPECT_EQ(row4.substr(19, 40), "The Data-Base Transaction Was Successful");
    EXPECT_EQ(test::attributeAt(*station, 4, 19), 0x0B);
    // The text starts at column 19; the blanks before it show that the message does not stand on
    // top of an older screen.
    EXPECT_EQ(row4.substr(0, 19), std::string(19, ' ')) << "the whole screen was cleared";
}

// A recovery log that cannot be set up. The arrange function brings the trouble about in the
// station directory, and printed is the full line expected.
struct LogFailureCase {
    const char* name;
    std::function<void()> arrange;
    std::string printed;
};

class StoreLogFailureTest : public StoreTest, public ::testing::WithParamInterface<LogFailureCase> {};

TEST_P(StoreLogFailureTest, EndsTheProgramWithExitCodeOne) {
    // The working files have to be written before arrange runs, since one case removes the
    // directory they go into.
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "first");
    GetParam().arrange();
    testing::internal::CaptureStdout();
    try {
        storeTest(*station, judgeWorkingTest("."), TestBench{});
        // Reached when storeTest returns normally, which would mean that the store went on without
        // its log.
        ADD_FAILURE() << "the store must end the program";
    } catch (const ArchiveLogNotSetUp& failure) {
        // The shell ends the program on it.
        try {
            endForArchiveLog(*station, failure);
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.code(), 1);
            // The one line on standard error says why.
            EXPECT_EQ(exit.message() + "\n", GetParam().printed);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().printed);
    EXPECT_FALSE(std::filesystem::exists("K124507.1")) << "nothing is stored";
}

// The first case leaves no directory to create the log in, which is system error 2, no such file
// or directory. The second puts a directory where the log file should be, and opening that for
// writing gives 21, is a directory, on Linux.
INSTANTIATE_TEST_SUITE_P(
    Logs, StoreLogFailureTest,
    ::testing::Values(
        // The station directory vanished under the station (a pulled stick, an unmounted share).
        LogFailureCase{"create", [] { std::filesystem::remove_all(std::filesystem::current_path()); },
                       "Cannot create log file \"recovery.log\", system error 2.\n"},
        LogFailureCase{"open", [] { std::filesystem::create_directory(RecoveryLogName); },
                       "Cannot open log file, islogopen error 21\n"}), test::CaseName{});

TEST_F(StoreTest, AFieldLeftEmptyLeavesItsListColumnEmptyAndTheOthersInTheirColumns) {
    test::installArchive();
    test::storeFinishedTest(*station, test::rollHeaderWithEmptyBias(), "t");
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 1u);
    // The bias column between PT7 and the 3 is blank, yet the 3 stands where it does in a full
    // line. An empty field must keep its width, or all the columns after it would move left.
    EXPECT_EQ(archiveListLine(records[0].record),
              "Ja02/80  02:03  K12 PT7         3  0.0014      44 45 2400 07   Smith            ");
}

} // namespace
} // namespace qvn

namespace qvn {
namespace {

// The moment at which the database stops answering. Each case sets one of the three refuse values
// and leaves the others 0, so the calls before that moment succeed.
struct UnreachableCase {
    const char* name;
    int refuseDescribe;
    int refuseInsert;
    int refuseCommit;
    const char* printedFirst; // before the line about the kept test
    bool sendBegun;           // the spooled test knows the record number of the unanswered commit
};

class StoreUnreachableTest : public StoreTest, public ::testing::WithParamInterface<UnreachableCase> {};

// Goes through the whole outage: the first store finds the database out of reach and spools its
// test, then a second station stores another roll and sends the kept one along.
TEST_P(StoreUnreachableTest, KeepsTheTestOnTheStationSaysSoAndSendsItAtTheNextStore) {
    test::installArchive();
    auto backend = std::make_unique<test::RefusingBackend>();
    backend->refuseDescribe = GetParam().refuseDescribe;
    backend->refuseInsert = GetParam().refuseInsert;
    backend->refuseCommit = GetParam().refuseCommit;
    station->isam().setBackend(std::move(backend));
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "first");
    testing::internal::CaptureStdout();
    storeTest(*station, judgeWorkingTest("."), TestBench{});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind(GetParam().printedFirst, 0), 0u) << printed;
    EXPECT_NE(printed.find("cannot be reached"), std::string::npos) << printed;
    EXPECT_NE(printed.find("the test is kept in archive-spool/"), std::string::npos) << printed;
    // The text differs from the one for a failed transaction: the archive is out of reach, and the
    // test is held on the station.
    EXPECT_EQ(test::screenRow(*station, 4).find(KeptOnStationText), 11u);
    EXPECT_EQ(delays("trace.jsonl"), std::vector<uint32_t>{3000});
    EXPECT_TRUE(archivedRecords().empty());
    EXPECT_TRUE(allCopiesOf("K124507", "first"));
    auto spooled = spooledTests();
    ASSERT_EQ(spooled.size(), 1u);
    EXPECT_EQ(spooled[0].sentAs.has_value(), GetParam().sendBegun);
    EXPECT_EQ(spooled[0].copy.files.size(), StoredFilesPerTest);

    // The database is back at the next start of the station.
    auto next = test::makeTestStation();
    // Roll 08 instead of 07, so that the two records can be told apart and their order checked.
    test::writeFinishedTest(rollHeader("K12", "45", "08"), "second");
    testing::internal::CaptureStdout();
    storeTest(*next, judgeWorkingTest("."), TestBench{});
    EXPECT_NE(testing::internal::GetCapturedStdout().find("1 tests kept on this station were sent"),
              std::string::npos);
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].record.load(ArchiveField::RollNumber), "07") << "the kept test went first";
    // The spooled files are those of roll 07, although the working files had been overwritten by
    // roll 08 before the send.
    EXPECT_EQ(records[0].files, spooled[0].copy.files);
    EXPECT_EQ(records[1].record.load(ArchiveField::RollNumber), "08");
    EXPECT_TRUE(spooledTests().empty());
}

// IsamUnreachable shows as error 131 in the line iswrite prints, and only the write case has that
// line. At the commit the record already has its number, and a commit without an answer leaves
// open whether it went in, so the spool keeps the number.
INSTANTIATE_TEST_SUITE_P(
    Moments, StoreUnreachableTest,
    ::testing::Values(UnreachableCase{"atOpen", IsamUnreachable, 0, 0, "Archive ", false},
                      UnreachableCase{"atWrite", 0, IsamUnreachable, 0, "iswrite error 131 for oxfile\nArchive ", false},
                      UnreachableCase{"atCommit", 0, 0, IsamUnreachable, "Archive ", true}), test::CaseName{});

} // namespace
} // namespace qvn
