#pragma once
// How the emulated screen reaches a person and how their keys come back.
// The system code never knows which front end runs.
#include "platform/keyboard/key_buffer.h"
#include "platform/video/display.h"

#include <chrono>
#include <string>

namespace qvn {

class Frontend {
public:
    virtual ~Frontend() = default;

    // Shows the display as it is now (text cells or the framebuffer through its palette).
    virtual void present(const Display& display) = 0;
    // Waits up to maxWait of real time for input, moving typed keys into the buffer.
    // Returns at once when maxWait is zero. Closing the window ends the program
    // (ProgramExit, ExitCode::EndedByOperator).
    virtual void idle(KeyBuffer& keys, std::chrono::nanoseconds maxWait) = 0;
    // Called when the program wants a key and none is buffered: blocks until one is.
    // A headless run whose script is used up ends the program with "key script exhausted"
    // (ProgramExit, ExitCode::KeyScriptExhausted).
    virtual void waitForKey(KeyBuffer& keys, const Display& display) = 0;
    // What runs and how long is left, shown outside the emulated screen (empty: nothing runs).
    virtual void showStatus(const std::string& text) { (void)text; }
};

} // namespace qvn
