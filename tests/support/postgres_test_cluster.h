#pragma once
// A throwaway PostgreSQL cluster for tests: initdb into a private temporary
// folder, started by pg_ctl on a random loopback port with password
// authentication, ended and removed with the process. As root it runs as the
// `postgres` user (initdb refuses root). Clients in this process and its
// children find the password through PGPASSFILE, never in a URL.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qvn::test {

// In a test body: skip when PostgreSQL is not installed, and only then.
#define QVN_SKIP_WITHOUT_POSTGRES()                                                              \
    do {                                                                                         \
        if (::qvn::test::PostgresTestCluster::programs().empty())                                \
            GTEST_SKIP() << "PostgreSQL is not installed (scripts/setup installs it)";           \
    } while (false)

class PostgresTestCluster {
public:
    // The folder of initdb and pg_ctl, or empty when PostgreSQL is not installed.
    static std::filesystem::path programs();

    // The process's cluster, started on first use (fsync off: tests want no
    // durability from the disk). Fails the calling test when it cannot start.
    static PostgresTestCluster& shared();

    explicit PostgresTestCluster(bool durable);
    ~PostgresTestCluster();
    PostgresTestCluster(const PostgresTestCluster&) = delete;
    PostgresTestCluster& operator=(const PostgresTestCluster&) = delete;

    bool running() const { return running_; }
    const std::string& error() const { return error_; }
    int port() const { return port_; }

    // A new empty database; its URL (user and address, no password).
    std::string createDatabase();
    std::string url(const std::string& database) const;

    // The server down and up again on the same port, as a plant's would go.
    bool stop();
    bool start();

private:
    bool run(const std::vector<std::string>& argv) const;

    std::filesystem::path root_;
    bool durable_ = false;
    bool running_ = false;
    int port_ = 0;
    std::string error_;
    int databases_ = 0;
};

// A fresh database of the shared cluster for each test directory, the same one
// for every call with that directory (callers skip first when programs() is empty).
std::string testDatabaseFor(const std::filesystem::path& dir);

// Straight through libpq, for the checks and set-ups of tests: the value of a
// query as text, and a statement run for its effect.
std::string queryValue(const std::string& url, const std::string& sql);
void execute(const std::string& url, const std::string& sql);

} // namespace qvn::test
