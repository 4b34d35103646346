#pragma once
// The last automatic test as the main menu shows it until the next test starts:
// the roll, its verdict and when it ended, kept in a working file so that it
// is still there after the warm restart that ends every test.
#include <optional>
#include <string>

namespace qvn {

struct LastTest {
    std::string roll;    // the archive name of the roll, "OX-11R7"
    std::string verdict; // "PASS", "FAIL", "NO DATA", "NOT JUDGED"
    std::string time;    // "02:19", the station's time of day when it ended
    bool operator==(const LastTest&) const = default;
};

// Kept in files::LastTest; false when it could not be written (the menu then shows none).
bool keepLastTest(const LastTest& test);
// Nothing once a new test has started.
void forgetLastTest();
// The kept test, if there is one and it reads as one.
std::optional<LastTest> lastTest();

} // namespace qvn
