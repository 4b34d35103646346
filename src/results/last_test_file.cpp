/*
 * Keeps the latest test as three text lines, read back by position.
 */
#include "results/last_test_file.h"

#include "results/working_file_io.h"
#include "results/working_file_names.h"

#include <cstdio>

namespace qvn {

bool keepLastTest(const LastTest& test) {
    return writeWorkingFile(files::LastTest, test.roll + "\n" + test.verdict + "\n" + test.time + "\n");
}

void forgetLastTest() { std::remove(files::LastTest); }

std::optional<LastTest> lastTest() {
    const auto lines = readValueFile(files::LastTest);
    // Empty fields still count as lines; a newline inside a field makes a fourth, and the file
    // reads as none.
    if (!lines || lines->size() != 3) return std::nullopt;
    return LastTest{(*lines)[0], (*lines)[1], (*lines)[2]};
}

} // namespace qvn
