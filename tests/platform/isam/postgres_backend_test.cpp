#include "platform/isam/postgres_backend.h"

#include "platform/isam/isam_codes.h"
#include "support/postgres_test_cluster.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

const FileDescription Description{57, {12, 4, true}};

class PostgresBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        QVN_SKIP_WITHOUT_POSTGRES();
        url = test::testDatabaseFor(dir.path());
        ASSERT_FALSE(url.empty());
    }
    test::ScopedStationDirectory dir;
    std::string url;
};

TEST_F(PostgresBackendTest, MarksEveryRecordWithItsStation) {
    PostgresBackend backend(url, "line-3");
    ASSERT_EQ(backend.build("oxfile", Description), 0);
    int64_t recnum = 0;
    ASSERT_EQ(backend.insert("oxfile", "K12 ", std::string(57, 'x'), {}, recnum), 0);
    RecordRow row;
    ASSERT_EQ(backend.readFirst("oxfile", row), 0);
    EXPECT_EQ(row.station, "line-3");
    EXPECT_EQ(row.recnum, recnum);
    EXPECT_EQ(test::queryValue(url, "SELECT count(*) FROM isam_records WHERE stored_at > now() - interval '1 hour'"),
              "1");
}

TEST_F(PostgresBackendTest, ADatabaseWithoutTheSchemaHoldsNoFile) {
    PostgresBackend backend(url, "st");
    FileDescription read;
    EXPECT_EQ(backend.describe("oxfile", read), ENOENT);
    EXPECT_EQ(test::queryValue(url, "SELECT count(*) FROM pg_tables WHERE tablename LIKE 'isam%'"), "0")
        << "only a build makes the schema";
}

TEST_F(PostgresBackendTest, AServerRestartedBetweenCallsIsReconnectedTo) {
    PostgresBackend backend(url, "st");
    ASSERT_EQ(backend.build("oxfile", Description), 0);
    auto& cluster = test::PostgresTestCluster::shared();
    ASSERT_TRUE(cluster.stop());
    RecordRow row;
    EXPECT_EQ(backend.readFirst("oxfile", row), IsamUnreachable);
    EXPECT_NE(backend.lastFailure().find("127.0.0.1"), std::string::npos) << backend.lastFailure();
    ASSERT_TRUE(cluster.start());
    EXPECT_EQ(backend.readFirst("oxfile", row), EENDFILE);
}

TEST_F(PostgresBackendTest, AConnectionLostInATransactionLosesTheTransactionNotTheNextOne) {
    PostgresBackend backend(url, "st");
    ASSERT_EQ(backend.build("oxfile", Description), 0);
    ASSERT_EQ(backend.begin(), 0);
    int64_t recnum = 0;
    ASSERT_EQ(backend.insert("oxfile", "K12 ", std::string(57, 'x'), {{1, "file"}}, recnum), 0);
    auto& cluster = test::PostgresTestCluster::shared();
    ASSERT_TRUE(cluster.stop());
    ASSERT_TRUE(cluster.start());
    EXPECT_EQ(backend.commit(), IsamUnreachable) << "never reported as stored";
    EXPECT_EQ(test::queryValue(url, "SELECT count(*) FROM isam_records"), "0");
    ASSERT_EQ(backend.begin(), 0);
    ASSERT_EQ(backend.insert("oxfile", "K12 ", std::string(57, 'y'), {{1, "file"}}, recnum), 0);
    ASSERT_EQ(backend.commit(), 0);
    EXPECT_EQ(test::queryValue(url, "SELECT count(*) FROM isam_record_files"), "1");
}

TEST_F(PostgresBackendTest, ARefusedWriteLeavesTheTransactionUsable) {
    PostgresBackend backend(url, "st");
    ASSERT_EQ(backend.build("unique", {57, {12, 4, false}}), 0);
    ASSERT_EQ(backend.begin(), 0);
    int64_t recnum = 0;
    ASSERT_EQ(backend.insert("unique", "K12 ", std::string(57, 'x'), {}, recnum), 0);
    EXPECT_EQ(backend.insert("unique", "K12 ", std::string(57, 'y'), {}, recnum), IsamDuplicateKey);
    ASSERT_EQ(backend.insert("unique", "K13 ", std::string(57, 'z'), {}, recnum), 0);
    ASSERT_EQ(backend.commit(), 0);
    EXPECT_EQ(test::queryValue(url, "SELECT count(*) FROM isam_records"), "2");
}

TEST(PostgresBackend, AServerNobodyRunsIsOutOfReach) {
    // Port 1 on loopback: nothing listens there.
    PostgresBackend backend("postgresql://qvn@127.0.0.1:1/none", "st");
    FileDescription read;
    EXPECT_EQ(backend.describe("oxfile", read), IsamUnreachable);
    EXPECT_FALSE(backend.lastFailure().empty());
}

} // namespace
} // namespace qvn
