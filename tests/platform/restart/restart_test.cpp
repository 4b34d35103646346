/*
 * Checks what a restarted station is handed: an argument list built from the old one plus the
 * saved state, and the remaining keys, passed through a file descriptor whose number is one of
 * those arguments.
 */
#include "platform/restart/carried_keys.h"
#include "platform/restart/warm_restart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace qvn {
namespace {

TEST(WarmRestart, KeepsTheOptionsAndCarriesTheStateInsteadOfTheKeyScript) {
    // Options come both as one argument and with their value in the next, so dropping --keys-file
    // must take k.txt along, while --trace keeps t.jsonl. The old --resume-dump gives way to the
    // new one.
    std::vector<std::string> original = {"qvn-station", "--display=headless", "--keys=67", "--trace",
                                         "t.jsonl",     "--keys-file",        "k.txt",     "--resume-dump=4",
                                         "--restarted", "--start-time=1980-01-02T02:03:55"};
    // The wall time 315626635 is 1980-01-02 02:03:55 UTC, the same moment as the --start-time it
    // replaces.
    RestartState state{5, 3000, 2, 315626635};
    std::vector<std::string> expected = {"qvn-station",
                                         "--display=headless",
                                         "--trace",
                                         "t.jsonl",
                                         "--restarted",
                                         "--resume-keys-fd=5",
                                         "--resume-clock-ms=3000",
                                         "--resume-dump=2",
                                         "--resume-wall-time=315626635"};
    EXPECT_EQ(restartArguments(original, state), expected);
}

TEST(WarmRestart, NoKeysLeftMeansNoKeyOption) {
    const auto args = restartArguments({"qvn-station", "--keys=6"}, RestartState{-1, 3000, 1, 0});
    EXPECT_EQ(std::count_if(args.begin(), args.end(),
                            [](const std::string& arg) { return arg.rfind("--resume-keys", 0) == 0; }),
              0);
}

TEST(CarriedKeys, AScriptBeyondTheLimitOfOneArgumentComesBackWhole) {
    std::string keys;
    // Makes 371,432 characters, beyond the 131,072 bytes Linux allows for one argument. They are
    // all stored before anything reads them.
    for (int i = 0; i < 200000; ++i) keys += i % 7 == 0 ? "<Enter>" : "x";
    const int fd = carryKeys(keys);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(takeCarriedKeys(fd), keys);
}

TEST(CarriedKeys, ADescriptorThatIsNotOpenSaysSo) { EXPECT_THROW(takeCarriedKeys(-1), std::runtime_error); }

} // namespace
} // namespace qvn
