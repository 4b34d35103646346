#include "platform/isam/make_isam_backend.h"

#include "platform/isam/postgres_backend.h"
#include "platform/isam/sqlite_backend.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(MakeIsamBackend, LocalFilesByDefaultThePlantDatabaseForAUrlAndARefusalOtherwise) {
    EXPECT_NE(dynamic_cast<SqliteBackend*>(makeIsamBackend("", ".", "st").get()), nullptr);
    EXPECT_NE(dynamic_cast<PostgresBackend*>(makeIsamBackend("postgresql://plant/archive", ".", "st").get()), nullptr)
        << "nothing is reached before the first call";
    EXPECT_THROW(makeIsamBackend("mysql://plant/archive", ".", "st"), std::invalid_argument);
    EXPECT_THROW(makeIsamBackend("postgresql://qc:secret@plant/archive", ".", "st"), std::invalid_argument);
}

} // namespace
} // namespace qvn
