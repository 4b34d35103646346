#include "platform/isam/archive_url.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

struct UrlCase {
    std::string url;
    bool accepted;
    std::string shown; // in every message about it
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.url; }

class ArchiveUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ArchiveUrlTest, PasswordsAreRefusedAndNeverShown) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(archiveUrlForDisplay(c.url), c.shown);
    if (c.accepted) {
        EXPECT_NO_THROW(checkArchiveOption(c.url));
        return;
    }
    try {
        checkArchiveOption(c.url);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        if (isPostgresUrl(c.url) && c.url.find("secret") != std::string::npos) {
            EXPECT_NE(message.find("~/.pgpass"), std::string::npos) << message;
            EXPECT_NE(message.find("PGPASSWORD"), std::string::npos) << message;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, ArchiveUrlTest,
    ::testing::Values(UrlCase{"", true, ""},
                      UrlCase{"postgresql://qc@plant.example:5433/archive", true,
                              "postgresql://qc@plant.example:5433/archive"},
                      UrlCase{"postgres:///archive?service=plant", true, "postgres:///archive?service=plant"},
                      UrlCase{"postgresql://qc:secret@plant/archive", false, "postgresql://qc@plant/archive"},
                      UrlCase{"postgresql://plant/archive?sslmode=require&password=secret", false,
                              "postgresql://plant/archive?sslmode=require"},
                      UrlCase{"postgresql://plant/archive?password=secret", false, "postgresql://plant/archive"},
                      UrlCase{"host=plant password=secret", false, "postgresql://(address not shown)"},
                      UrlCase{"sqlite:oxfile", false, "postgresql://(address not shown)"}), [](const auto& info) { return test::numberedCaseName(info.index, info.param.url); });

} // namespace
} // namespace qvn
