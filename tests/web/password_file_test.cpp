/*
 * Checks that a password file lets in its users by their hashes, and that a line it cannot use is
 * refused with a message that gives the line but not the hash. The hashes are made afresh by the
 * system's crypt library on each run, so their text differs every time.
 */
#include "web/password_file.h"

#include <crypt.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace qvn {
namespace {

// Returns an empty string when the library does not support the method or hashing fails.
std::string hashed(const char* password, const char* prefix) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // The 5 is bcrypt's cost, 2^5 = 32 rounds, which keeps the test quick; 0 takes the library's
    // default for yescrypt. With no random bytes passed in, the library draws the salt itself.
    if (!::crypt_gensalt_rn(prefix, prefix[1] == '2' ? 5 : 0, nullptr, 0, setting, sizeof setting)) return "";
    crypt_data data{};
    const char* out = ::crypt_rn(password, setting, &data, sizeof data);
    // The result points into data, so it is copied into the returned string before data goes away.
    return out ? out : "";
}

// Comments, blank lines and a carriage return at the line's end do not count as users or as part
// of a hash. User names are case-sensitive.
TEST(PasswordFile, BcryptAndYescryptLinesLetInTheirPasswordOnly) {
    const std::string text = "# supervisors\n\nviewer:" + hashed("correct horse", "$2b$") + "\r\nforeman:" +
                             hashed("battery staple", "$y$") + "\n";
    const PasswordFile users = PasswordFile::parse(text, "users");
    EXPECT_EQ(users.size(), 2u);
    EXPECT_TRUE(users.check("viewer", "correct horse"));
    EXPECT_TRUE(users.check("foreman", "battery staple"));
    EXPECT_FALSE(users.check("viewer", "battery staple"));
    EXPECT_FALSE(users.check("viewer", "correct hors"));
    EXPECT_FALSE(users.check("viewer", ""));
    EXPECT_FALSE(users.check("Viewer", "correct horse"));
    EXPECT_FALSE(users.check("nobody", "correct horse"));
    EXPECT_FALSE(users.check("", ""));
}

TEST(PasswordFile, LinesItCannotUseAreRefusedByLineWithoutTheirHash) {
    const std::string bcrypt = hashed("x", "$2y$");
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"old:$apr1$abcdefgh$0123456789abcdefghijkl\n", "users line 1: the hash is neither bcrypt ($2y$) nor yescrypt ($y$)"},
        {"# a\nplain:secret\n", "users line 2: the hash is neither bcrypt"},
        {"sha:{SHA}qUqP5cyxm6YcTAhz05Hph5gvu9M=\n", "users line 1: the hash is neither"},
        {"no colon here\n", "users line 1: not of the form user:hash"},
        {":" + bcrypt + "\n", "users line 1: not of the form user:hash"},
        {"a:" + bcrypt + "\na:" + bcrypt + "\n", "users line 2: the user is named twice"},
    };
    for (const auto& c : cases) {
        try {
            PasswordFile::parse(c.text, "users");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_EQ(message.find("$apr1$abcdefgh"), std::string::npos) << message;
            EXPECT_EQ(message.find("secret"), std::string::npos) << message;
            EXPECT_EQ(message.find(bcrypt), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace qvn
