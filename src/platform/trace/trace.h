#pragma once
// The run's trace: one JSON object a line, in order, each with the clock time
// `t` in ms and the operation `op`. Identical coalescable lines in a row are
// written once with a `count`. A file that cannot be opened is refused at once
// (std::runtime_error); one that later cannot be written is reported once on
// standard error.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace qvn {

class Trace {
public:
    enum class Mode { Truncate, Append };
    using TimeSource = std::function<uint64_t()>;
    // Sees each line written with writeWatched, before it is written, and answers with what the
    // operator should hear of it (empty: nothing); it may also end the program.
    using Watcher = std::function<std::string(const std::string& op, const nlohmann::json& fields)>;

    Trace() = default; // a trace that records nothing
    Trace(const std::string& path, Mode mode, TimeSource now);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // `fields` must be an object; `t` and `op` are added in front.
    void write(const std::string& op, nlohmann::json fields = nlohmann::json::object());
    // Like write, but a run of calls with equal op and fields becomes one line with `count`.
    void writeCoalesced(const std::string& op, nlohmann::json fields = nlohmann::json::object());
    // Writes a held coalesced line and flushes the file (before exit or restart).
    void flush();
    // Like write, shown to the watcher first (also when the trace records nothing); its answer.
    std::string writeWatched(const std::string& op, nlohmann::json fields = nlohmann::json::object());
    void watch(Watcher watcher) { watcher_ = std::move(watcher); }

private:
    void emit(const std::string& op, const nlohmann::json& fields, uint64_t t, std::optional<uint64_t> count);
    // The first failed write is said once on standard error; the run goes on without a whole trace.
    void noteWriteError();

    std::FILE* file_ = nullptr;
    TimeSource now_;
    Watcher watcher_;
    std::string path_;
    bool writeErrorReported_ = false;
    struct Held {
        std::string op;
        nlohmann::json fields;
        uint64_t t;
        uint64_t count;
    };
    std::optional<Held> held_;
};

} // namespace qvn
