#pragma once
// The codes the program ends with, named for why it ends. Several reasons
// share a code: what the operator's scripts tell apart is the code alone.
namespace qvn {

enum class ExitCode : int {
    // A command did what it was asked: init, --help.
    Completed = 0,
    // Key 7, key 9 on the selection menus and identification screens, the window closed,
    // the terminal's input at its end.
    EndedByOperator = 0,
    // The audio test set could not measure the roll.
    UntestableRoll = 0,
    WorkingFileNotCreated = 1,
    WorkingFileNotOpened = 1,
    ArchiveLogNotSetUp = 1,
    // The program could not be executed again for a warm restart.
    WarmRestartFailed = 1,
    // --bus=linux-gpib without the linux-gpib library.
    GpibLibraryMissing = 1,
    // `serve` could not go on accepting connections.
    ServingFailed = 1,
    // export, report: the archive cannot be read, or has no such test.
    ArchiveNotRead = 1,
    // export, report: the output file cannot be written.
    OutputNotWritten = 1,
    // The graphics screen cannot be shown: --display=sdl without a window, or no front end at all.
    GraphicsModeNotSet = 1,
    // The station directory's lock is there but cannot be taken: a directory, a symbolic link, unreadable.
    StationLockNotTaken = 1,
    BadOptions = 2,
    KeyScriptExhausted = 3,
    // --bus=replay: the station made another bus operation than the recording holds.
    ReplayDiffers = 4,
    // The link to the GPIB adapter went away during a test: the test stopped.
    GpibLinkLost = 5,
    // Another station runs in the same directory.
    StationDirectoryInUse = 6,
    // Ctrl+C in the terminal, the code a shell gives a program ended by SIGINT.
    Interrupted = 130,
};

} // namespace qvn
