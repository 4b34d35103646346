/*
 * Checks how a user and password are read from the value of an Authorization header, and which
 * values yield none. Both tests are tables of header texts passed to basicCredentials.
 */
#include "web/basic_credentials.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// The scheme may be in either case with extra spaces around the data. The first colon divides the
// two parts, so a:b:c gives user a and password b:c.
TEST(BasicCredentials, UserAndPasswordOfTheHeader) {
    const struct {
        const char* header;
        const char* user;
        const char* password;
    } cases[] = {
        {"Basic dmlld2VyOmNvcnJlY3QgaG9yc2U=", "viewer", "correct horse"},
        {"basic dmlld2VyOmNvcnJlY3QgaG9yc2U=", "viewer", "correct horse"},
        {"Basic   dmlld2VyOmNvcnJlY3QgaG9yc2U=  ", "viewer", "correct horse"},
        {"Basic YTpiOmM=", "a", "b:c"}, // the password may hold a colon
        {"Basic Ojo=", "", ":"},
        {"Basic dTo", "u", ""}, // without its padding
    };
    for (const auto& c : cases) {
        const auto credentials = basicCredentials(c.header);
        // Stops here when nothing was read, because the next lines dereference the result.
        ASSERT_TRUE(credentials) << c.header;
        EXPECT_EQ(credentials->user, c.user) << c.header;
        EXPECT_EQ(credentials->password, c.password) << c.header;
    }
}

TEST(BasicCredentials, NoneForAnythingElse) {
    for (const char* header : {"", "Basic", "Basic ", "Bearer dmlld2VyOng=", "Basic dmlld2Vy", "Basic d*lld2VyOng=",
                               "Basic d", "Digest username=\"viewer\""})
        EXPECT_FALSE(basicCredentials(header)) << header;
}

} // namespace
} // namespace qvn
