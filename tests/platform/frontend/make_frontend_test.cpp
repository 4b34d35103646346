#include "platform/frontend/make_frontend.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace qvn {
namespace {

TEST(MakeFrontend, TheTerminalWantsATerminal) {
    FrontendOptions options;
    options.display = DisplayChoice::Terminal;
    // The tests' standard input may be anything but is never the station's terminal here.
    if (::isatty(STDIN_FILENO)) GTEST_SKIP() << "standard input is a terminal";
    // This looks at the test process's own standard input, which is why the test has to skip when
    // that is a terminal.
    EXPECT_THROW(makeFrontend(options), std::runtime_error);
}

TEST(MakeFrontend, HeadlessNeedsNothing) {
    FrontendOptions options;
    options.display = DisplayChoice::Headless;
    EXPECT_NE(makeFrontend(options), nullptr);
}

} // namespace
} // namespace qvn
