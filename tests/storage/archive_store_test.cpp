/*
 * Runs storeWorkingTest on finished working files and checks the three places a test can end up:
 * the archive record, the numbered copies in the station directory and the spool. The fixture
 * gives each case a fresh directory and an IsamManager on SQLite; its store() judges the working
 * files and unwraps the outcome. Parameterised suites vary the header fields, the step at which
 * the backend refuses, and the way the recovery log fails to be set up. A case has to create the
 * archive file and write the working files before it calls store().
 */
#include "storage/archive_store.h"

#include "storage/archive_file.h"
#include "storage/archive_fixture.h"
#include "storage/archive_spool.h"
#include "platform/isam/sqlite_backend.h"
#include "support/case_name.h"
#include "support/test_station.h"
#include "verdict/working_verdict.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace qvn {
namespace {

using test::allCopiesOf;
using test::archivedRecords;
using test::rollHeader;

class StorageStoreTest : public ::testing::Test {
protected:
    // The outcome of a store whose log could be set up.
    StoreOutcome store(IsamManager& on) {
        // The verdict is taken from the working files in the current directory, so they must be
        // written before this call.
        StoreAttempt attempt = storeWorkingTest(on, judgeWorkingTest("."), TestBench{});
        EXPECT_TRUE(std::holds_alternative<StoreOutcome>(attempt)) << "the log could not be set up";
        // std::get would throw on a log failure; the empty outcome lets the case go on after the
        // failed expectation above.
        return std::holds_alternative<StoreOutcome>(attempt) ? std::get<StoreOutcome>(attempt) : StoreOutcome{};
    }
    StoreOutcome store() { return store(isam); }

    // Declared before isam, whose initialiser uses dir.path(). Members are destroyed in reverse,
    // so the manager closes its files before the directory goes.
    test::ScopedStationDirectory dir;
    IsamManager isam{std::make_unique<SqliteBackend>(dir.path(), "station")};
};

TEST_F(StorageStoreTest, LongerRecordsOfTheFileGetZeroBytesAfterTheFields) {
    {
        // A separate manager builds the file and is gone at the end of the block, before the store
        // opens the same archive.
        IsamManager builder(std::make_unique<SqliteBackend>(dir.path(), "test"));
        ASSERT_GE(builder.isbuild(ArchiveFileName, 64, ArchiveKey, BrowseOpenMode), 0);
    }
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "first");
    store();
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].record.bytes().size(), 64u);
    // The fields take the first 57 bytes, so a 64-byte record has 64 - 57 = 7 bytes left over, and
    // these must be zero rather than stray memory.
    EXPECT_EQ(std::string(records[0].record.bytes().data() + 57, 7), std::string(7, '\0'));
    EXPECT_EQ(records[0].record.load(ArchiveField::Operator), "Smith");
}

TEST_F(StorageStoreTest, CreatesAMissingLogAndKeepsAnExistingOne) {
    test::installArchive();
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "first");
    store();
    // One store leaves three steps in the log. The second store must bring the count to 3 + 3 = 6;
    // a log created anew would show three again.
    EXPECT_EQ(test::recoveryLogSteps().size(), 3u);
    // A new manager has no log open yet, so its store has to deal with the log file that the first
    // one left.
    IsamManager second(std::make_unique<SqliteBackend>(dir.path(), "station"));
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "second");
    store(second);
    EXPECT_EQ(test::recoveryLogSteps().size(), 6u) << "the log is appended to";
}

// One header and what the store must make of it: the start of the copies' file names, and the
// operator as the record gives it back.
struct FieldCase {
    HeaderFile header;
    std::string baseName;
    std::string operatorField;
};

class StoreFieldTest : public StorageStoreTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(StoreFieldTest, RecordAndCopyNamesComeFromTheHeader) {
    test::installArchive();
    test::writeFinishedTest(GetParam().header, "t");
    store();
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 1u);
    // The record keeps ten characters of the operator: "Fourteen Chars" comes back as "Fourteen
    // C".
    EXPECT_EQ(records[0].record.load(ArchiveField::Operator), GetParam().operatorField);
    // The name joins batch, coater and roll as the record holds them. "K1234567", "123" and "1234"
    // are kept as "K123", "12" and "123", giving K12312123; in "../x", "/" and "..." each dot and
    // slash becomes an underscore, giving ___x____.
    EXPECT_TRUE(allCopiesOf(GetParam().baseName, "t")) << GetParam().baseName;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StoreFieldTest,
    ::testing::Values(FieldCase{rollHeader("K12", "45", "07", "Fourteen Chars"), "K124507", "Fourteen C"},
                      FieldCase{rollHeader("K2", "3", "4"), "K234", "Smith"},
                      FieldCase{rollHeader("K 2", "3", "4"), "K23", "Smith"},
                      FieldCase{rollHeader("K12   ", "45 ", "07  "), "K124507", "Smith"},
                      // Longer than the record keeps: the name is made from what the record holds.
                      FieldCase{rollHeader("K1234567", "123", "1234"), "K12312123", "Smith"},
                      FieldCase{rollHeader("../x", "/", "..."), "___x____", "Smith"},
                      // A field left empty stays empty: the later ones keep their places.
                      FieldCase{test::rollHeaderWithEmptyBias(), "K124507", "Smith"}),
    [](const auto& info) { return test::numberedCaseName(info.index, info.param.baseName); });

// Every way a store can end, as the value its screens are given.
struct OutcomeCase {
    const char* name;
    // The three refuse fields hold the error the backend answers with at that step; 0 lets the
    // step through.
    int refuseDescribe;
    int refuseInsert;
    int refuseCommit;
    StoreOutcome::Stop stop;
    StoreOutcome::Result result;
    // Set only when the insert itself was refused; a refused open or commit leaves it empty.
    std::optional<int> refusedWrite;
    bool sendBegun; // the kept test knows the record number of an unanswered commit
    // False in the rows that end in Stop::Refused; an unreachable or absent archive leaves the log
    // open.
    bool logOpenAfter;
};

class StoreOutcomeTest : public StorageStoreTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(StoreOutcomeTest, SaysWhereTheRecordStoppedAndWhereTheTestIsKept) {
    const OutcomeCase& c = GetParam();
    test::installArchive();
    auto backend = std::make_unique<test::RefusingBackend>();
    backend->refuseDescribe = c.refuseDescribe;
    backend->refuseInsert = c.refuseInsert;
    backend->refuseCommit = c.refuseCommit;
    // The backend is swapped after installArchive, so the archive file exists and the refusals
    // alone decide how the store ends.
    isam.setBackend(std::move(backend));
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "t");
    const StoreOutcome outcome = store();
    EXPECT_EQ(outcome.stop, c.stop);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.refusedWrite, c.refusedWrite);
    // A reason is given exactly when the record was not committed. The failure text is also empty
    // when there is no archive file.
    EXPECT_EQ(outcome.reason.empty(), c.stop == StoreOutcome::Stop::Committed) << outcome.reason;
    EXPECT_EQ(outcome.failure.empty(), c.stop == StoreOutcome::Stop::Committed ||
                                           c.stop == StoreOutcome::Stop::NoArchiveFile)
        << outcome.failure;
    EXPECT_EQ(outcome.sentBefore, 0);
    // The numbered copies are made whatever the archive answers, so they are expected in every
    // row.
    EXPECT_TRUE(allCopiesOf("K124507", "t"));
    const auto spooled = spooledTests();
    // Only a Spooled result leaves a test in the spool; a missing archive file ends as Failed and
    // keeps nothing there.
    ASSERT_EQ(spooled.size(), c.result == StoreOutcome::Result::Spooled ? 1u : 0u);
    ASSERT_EQ(outcome.keptIn.has_value(), !spooled.empty());
    if (outcome.keptIn) {
        // Compares the files themselves, since the two paths may be spelled differently.
        EXPECT_TRUE(std::filesystem::equivalent(*outcome.keptIn, spooled[0].path));
        // After an unanswered commit the record may or may not exist. The kept test then carries
        // the record number, so that a later send can look before storing again.
        EXPECT_EQ(spooled[0].sentAs.has_value(), c.sendBegun);
    }
    EXPECT_EQ(archivedRecords().size(), c.stop == StoreOutcome::Stop::Committed ? 1u : 0u);
    // isbegin serves as the probe for an open log. It comes last because a success also begins a
    // transaction.
    EXPECT_EQ(isam.isbegin() == 0, c.logOpenAfter) << "the log stays open but after a refusal";
}

using Stop = StoreOutcome::Stop;
using Result = StoreOutcome::Result;

INSTANTIATE_TEST_SUITE_P(
    Ends, StoreOutcomeTest,
    ::testing::Values(
        OutcomeCase{"committed", 0, 0, 0, Stop::Committed, Result::Stored, std::nullopt, false, true},
        OutcomeCase{"noArchiveFile", ENOENT, 0, 0, Stop::NoArchiveFile, Result::Failed, std::nullopt, false, true},
        OutcomeCase{"unreachableAtOpen", IsamUnreachable, 0, 0, Stop::Unreachable, Result::Spooled, std::nullopt,
                    false, true},
        OutcomeCase{"unreachableAtWrite", 0, IsamUnreachable, 0, Stop::Unreachable, Result::Spooled,
                    IsamUnreachable, false, true},
        OutcomeCase{"unreachableAtCommit", 0, 0, IsamUnreachable, Stop::Unreachable, Result::Spooled, std::nullopt,
                    true, true},
        OutcomeCase{"writeRefused", 0, IsamDuplicateKey, 0, Stop::Refused, Result::Spooled, IsamDuplicateKey, false,
                    false},
        OutcomeCase{"commitRefused", 0, 0, IsamStorageFailure, Stop::Refused, Result::Spooled, std::nullopt, false,
                    false},
        OutcomeCase{"diskFull", ENOSPC, 0, 0, Stop::Refused, Result::Spooled, std::nullopt, false, false}),
    test::CaseName{});

TEST_F(StorageStoreTest, TestsKeptEarlierGoFirstAndAreCounted) {
    test::installArchive();
    // Roll 06 waits in the spool before roll 07 is stored. The store must send it first, so it
    // becomes the first of the two records, and sentBefore counts it without counting the store's
    // own test.
    spoolTest(test::taggedArchiveCopy(rollHeader("K12", "45", "06"), "earlier"));
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "t");
    const StoreOutcome outcome = store();
    EXPECT_EQ(outcome.sentBefore, 1);
    EXPECT_EQ(outcome.stop, Stop::Committed);
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].record.load(ArchiveField::RollNumber), "06");
    EXPECT_EQ(records[1].record.load(ArchiveField::RollNumber), "07");
}

struct LogFailureCase {
    const char* name;
    // Runs after the working files are written and just before the store, so that it breaks the
    // log and not the writing of the test.
    std::function<void()> arrange;
    ArchiveLogFailure::Step step;
    int error;
};

class LogSetUpFailureTest : public StorageStoreTest, public ::testing::WithParamInterface<LogFailureCase> {};

TEST_P(LogSetUpFailureTest, IsATypedFailureAndStoresNothing) {
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "first");
    GetParam().arrange();
    // Calls storeWorkingTest directly, because the fixture's store() reports a log failure as a
    // failed expectation.
    const StoreAttempt attempt = storeWorkingTest(isam, judgeWorkingTest("."), TestBench{});
    ASSERT_TRUE(std::holds_alternative<ArchiveLogFailure>(attempt));
    EXPECT_EQ(std::get<ArchiveLogFailure>(attempt).step, GetParam().step);
    EXPECT_EQ(std::get<ArchiveLogFailure>(attempt).error, GetParam().error);
    // K124507.1 is the first copy's name for this header. Its absence shows that the log is set up
    // before any copy is made.
    EXPECT_FALSE(std::filesystem::exists("K124507.1")) << "nothing is stored";
    EXPECT_TRUE(spooledTests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Logs, LogSetUpFailureTest,
    ::testing::Values(
        // The station directory vanished under the station (a pulled stick, an unmounted share).
        LogFailureCase{"create", [] { std::filesystem::remove_all(std::filesystem::current_path()); },
                       ArchiveLogFailure::Step::Create, ENOENT},
        LogFailureCase{"open", [] { std::filesystem::create_directory(RecoveryLogName); },
                       ArchiveLogFailure::Step::Open, EISDIR}),
    test::CaseName{});

} // namespace
} // namespace qvn
