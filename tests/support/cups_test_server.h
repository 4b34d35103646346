#pragma once
// A throwaway CUPS server for tests: its own configuration, spool and socket
// in a private folder, queues whose jobs land as PDF files, ended by its PID.
// While it lives, libcups in this process and every child talks to it.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qvn::test {

// Points libcups (this process and its children, through CUPS_SERVER) at a
// server for the scope, and back to what it was after.
class ScopedCupsServer {
public:
    explicit ScopedCupsServer(const std::string& server);
    ~ScopedCupsServer();
    ScopedCupsServer(const ScopedCupsServer&) = delete;
    ScopedCupsServer& operator=(const ScopedCupsServer&) = delete;

private:
    std::optional<std::string> previous_;
};

// No CUPS at all: libcups is pointed at a socket nobody listens on.
class ScopedNoCups {
public:
    ScopedNoCups();

private:
    ScopedCupsServer server_;
};

class CupsTestServer {
public:
    // True when cupsd and lpadmin are installed (scripts/setup installs them).
    static bool installed();

    // Starts cupsd; `error()` says why when `running()` is false.
    CupsTestServer();
    ~CupsTestServer();
    CupsTestServer(const CupsTestServer&) = delete;
    CupsTestServer& operator=(const CupsTestServer&) = delete;

    bool running() const { return pid_ > 0 && error_.empty(); }
    const std::string& error() const { return error_; }

    // A queue that passes PDF jobs through unchanged into outputFile(queue).
    bool addPdfQueue(const std::string& queue, bool makeDefault = false);
    bool stopQueue(const std::string& queue);        // cupsdisable
    bool rejectJobsOf(const std::string& queue);     // cupsreject
    std::filesystem::path outputFile(const std::string& queue) const;

    // Waits until every job of the queue has ended; the number of completed
    // jobs, or -1 when one was aborted or they did not end in time.
    int completedJobs(const std::string& queue) const;
    // The titles of all the queue's jobs, oldest first.
    std::vector<std::string> jobTitles(const std::string& queue) const;

private:
    bool run(const std::vector<std::string>& argv);

    std::filesystem::path root_;
    pid_t pid_ = -1;
    std::string error_;
    std::optional<ScopedCupsServer> scope_;
};

} // namespace qvn::test
