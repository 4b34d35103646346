#include "platform/isam/pg_connection.h"

#include "platform/isam/isam_codes.h"
#include "support/postgres_test_cluster.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace qvn {
namespace {

TEST(PgConnection, FailuresComeBackAsTheFileManagersNumbers) {
    QVN_SKIP_WITHOUT_POSTGRES();
    test::ScopedStationDirectory dir;
    PgConnection c(test::testDatabaseFor(dir.path()));
    ASSERT_EQ(c.open(), 0) << c.failure();
    EXPECT_EQ(c.run("SELECT * FROM no_such_table").error(), ENOENT);
    ASSERT_EQ(c.run("CREATE TABLE t(k bytea PRIMARY KEY)").error(), 0);
    ASSERT_EQ(c.run("INSERT INTO t VALUES($1::bytea)", {pgBytes(std::string("a\0b", 3))}).error(), 0);
    EXPECT_EQ(c.run("INSERT INTO t VALUES($1::bytea)", {pgBytes(std::string("a\0b", 3))}).error(), IsamDuplicateKey);
    PgResult r = c.run("SELECT k, length(k), 7::bigint FROM t");
    ASSERT_EQ(r.error(), 0);
    EXPECT_EQ(r.bytes(0, 0), std::string("a\0b", 3)) << "bytes travel unchanged both ways";
    EXPECT_EQ(r.integer(0, 1), 3);
    EXPECT_EQ(r.integer(0, 2), 7);
    EXPECT_EQ(c.run("SELECT 1/0").error(), IsamStorageFailure);
    EXPECT_FALSE(c.broken());
}

TEST(PgConnection, NoServerIsOutOfReachWithLibpqsReason) {
    PgConnection c("postgresql://qvn@127.0.0.1:1/none");
    EXPECT_EQ(c.open(), IsamUnreachable);
    EXPECT_NE(c.failure().find("127.0.0.1"), std::string::npos) << c.failure();
    EXPECT_TRUE(c.broken());
}

} // namespace
} // namespace qvn
