/*
 * Shows nothing and supplies no keys: idling just sleeps, and waiting for a key succeeds only if
 * the buffer already holds one.
 */
#include "platform/frontend/headless/headless_frontend.h"

#include "platform/program_exit.h"

#include <thread>

namespace qvn {

namespace {

class HeadlessFrontend final : public Frontend {
public:
    void present(const Display&) override {}
    void idle(KeyBuffer&, std::chrono::nanoseconds maxWait) override {
        if (maxWait.count() > 0) std::this_thread::sleep_for(maxWait);
    }
    void waitForKey(KeyBuffer& keys, const Display&) override {
        // Nothing here adds keys, so waiting on an empty buffer would never end.
        if (keys.empty()) throw ProgramExit(ExitCode::KeyScriptExhausted, "key script exhausted");
    }
};

} // namespace

std::unique_ptr<Frontend> makeHeadlessFrontend() { return std::make_unique<HeadlessFrontend>(); }

} // namespace qvn
