// The terminal front end on a real terminal: tmux runs this test binary once
// more as the station's child side, which draws a text screen and writes down
// the key words it reads; this side reads the pane and types into it.
#include "platform/frontend/terminal/terminal_frontend.h"

#include "platform/clock/clock.h"
#include "platform/video/screen_dump.h"
#include "core/station.h"
#include "support/scratch_directory.h"
#include "support/shell_quote.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace qvn {
namespace {

// Environment variable through which the parent side passes the shared directory. Where it is
// unset, as in a plain run of the binary, the child test skips itself.
constexpr const char* ChildDirectory = "QVN_TERMINAL_CHILD_DIR";
// Shared by both sides: the child stops after this many keys and the parent waits for this many
// lines, so it must match the keys sent.
constexpr int KeysRead = 5;

// Collects standard output until the command closes it. The exit status is ignored, and a pipe
// that cannot be opened gives an empty string.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// Gives both screens one form, so that padding at the end of a row cannot make them differ. An
// empty row stays as a bare newline, and rows past the limit are dropped, which keeps the progress
// row out of the comparison.
std::string withoutTrailingSpaces(const std::string& text, int lines) {
    std::istringstream in(text);
    std::string out, line;
    for (int i = 0; i < lines && std::getline(in, line); ++i)
        out += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    return out;
}

template <class Done>
bool waitFor(Done done) {
    // One hundred tries 50 ms apart, so about five seconds plus the time the condition itself
    // takes.
    for (int i = 0; i < 100; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(TerminalFrontendChild, DrawsAScreenAndWritesDownTheKeys) {
    const char* dir = std::getenv(ChildDirectory);
    if (!dir) GTEST_SKIP() << "runs only inside tmux, started by TerminalFrontend.InTmux...";
    Station::Services services;
    services.clock = makeClock("virtual");
    services.frontend = makeTerminalFrontend();
    services.speaker = makeSilentSpeaker();
    services.wallTimeAtStart = 0;
    Station station(StationSettings{}, std::move(services));
    station.console().drawBox(2, 5, 10, 60, 1);
    station.console().putText("Oxide batch \x81\x82\x84 \x10 \xB0\xB1\xB2", 0x1E, 4, 8);
    station.console().fillAttribute(0x70, 6, 8, 7, 30);
    station.console().putText("Press a key", 0x0F, 24, 0);
    station.console().setCursor(5, 9);
    // 192000 ms is 192 seconds, the 3:12 the parent expects below the screen.
    station.progress().beginActivity("Dropout measurement", 192000);
    const std::string path(dir);
    std::ofstream(path + "/expected.txt") << textScreenAsUtf8(station.display().text);
    std::ofstream keys(path + "/keys.txt");
    // std::endl flushes after each key, so the parent can count lines while the child still waits
    // for the next one.
    for (int i = 0; i < KeysRead; ++i) keys << std::hex << station.readKey() << std::endl;
}

TEST(TerminalFrontend, InTmuxShowsTheDumpsTextAndTheProgressAndReadsTheKeys) {
    if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    test::ScopedStationDirectory dir;
    // A server name of its own, made from the process id, and an empty configuration keep the test
    // apart from the user's tmux sessions and settings.
    const std::string tmux = "tmux -L qvn-frontend-test-" + std::to_string(::getpid()) + " -f /dev/null ";
    // The pane runs this same binary, found through /proc/self/exe, with only the child test
    // selected. The sleep keeps the pane open after the child ends, so its last screen can still
    // be captured.
    const std::string child = "env " + std::string(ChildDirectory) + "=" + test::shellQuote(dir.path().string()) +
                              " " + test::shellQuote(std::filesystem::read_symlink("/proc/self/exe").string()) +
                              " --gtest_filter=TerminalFrontendChild.*; sleep 30";
    ASSERT_EQ(std::system((tmux + "new-session -d -x 100 -y 30 " + test::shellQuote(child)).c_str()), 0);
    // A failed ASSERT returns early, so the server is stopped in a destructor. Being declared
    // after dir, it goes first, before the directory object does.
    struct KillServer {
        std::string command;
        ~KillServer() { std::system(command.c_str()); }
    } killServer{tmux + "kill-server"};

    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(dir.path() / "expected.txt"); }));
    const std::string expected = withoutTrailingSpaces(test::readFile(dir.path() / "expected.txt"), 25);
    std::string captured;
    // Drawing reaches the pane some time after the child issues it, so the capture is repeated
    // until it matches. The last capture is kept outside the lambda for the failure message.
    const bool same = waitFor([&] {
        captured = withoutTrailingSpaces(run(tmux + "capture-pane -p -N"), 25);
        return captured == expected;
    });
    EXPECT_TRUE(same) << "expected:\n" << expected << "captured:\n" << captured;
    // What runs is shown below the 25 rows and in the terminal's title, the screen untouched.
    const std::string progress = "Dropout measurement \u2013 3:12 left in this wait";
    // tmux counts rows from 0, so row 25 is the one just below the 25 screen rows.
    EXPECT_EQ(run(tmux + "capture-pane -p -S 25 -E 25"), progress + "\n");
    EXPECT_EQ(run(tmux + "display-message -p '#{pane_title}'"), "qvn-station \u2013 " + progress + "\n");

    std::system((tmux + "send-keys Up Escape F10 Enter é").c_str());
    std::string keys;
    waitFor([&] {
        keys = test::readFile(dir.path() / "keys.txt");
        return std::count(keys.begin(), keys.end(), '\n') == KeysRead;
    });
    // Each word has the scan code in the high byte and the character in the low byte: Enter is 1c
    // and 0d. Hex output drops leading zeros, so Escape, 011b, reads 11b, and é comes as 82 with
    // no scan code.
    EXPECT_EQ(keys, "4800\n11b\n4400\n1c0d\n82\n");
}

} // namespace
} // namespace qvn
