#include "platform/isam/postgres_schema.h"

#include "platform/isam/isam_codes.h"
#include "support/postgres_test_cluster.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <thread>

namespace qvn {
namespace {

TEST(PostgresSchema, StationsSettingUpAtOnceMakeItOnceAndAgainChangesNothing) {
    QVN_SKIP_WITHOUT_POSTGRES();
    test::ScopedStationDirectory dir;
    const std::string url = test::testDatabaseFor(dir.path());
    ASSERT_FALSE(url.empty());
    PgConnection first(url), second(url);
    EXPECT_EQ(checkPostgresSchema(first), ENOENT);
    int a = -1, b = -1;
    std::thread one([&] { a = ensurePostgresSchema(first); });
    std::thread two([&] { b = ensurePostgresSchema(second); });
    one.join();
    two.join();
    EXPECT_EQ(a, 0) << first.failure();
    EXPECT_EQ(b, 0) << second.failure();
    EXPECT_EQ(ensurePostgresSchema(first), 0);
    EXPECT_EQ(test::queryValue(url, "SELECT string_agg(version::text, ',') FROM isam_schema_version"),
              std::to_string(PostgresSchemaVersion));
    EXPECT_EQ(checkPostgresSchema(first), 0);

    test::execute(url, "INSERT INTO isam_schema_version(version) VALUES (99)");
    EXPECT_EQ(ensurePostgresSchema(first), IsamBadFile) << "a later station's schema is never touched";
    EXPECT_EQ(checkPostgresSchema(first), IsamBadFile);
}

} // namespace
} // namespace qvn
