/*
 * Creates a PostgreSQL cluster in a temporary folder, serves it on a loopback port and hands out
 * databases, while the free functions at the end run SQL against a database by URL. The
 * constructor works in a fixed order: folder, password file, initdb, server start, then the client
 * password file that PGPASSFILE names. A step that fails there leaves a message and returns
 * without throwing, so callers check running() first.
 */
#include "support/postgres_test_cluster.h"

#include "platform/isam/pg_connection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <vector>

extern char** environ;

namespace qvn::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* ProgramsPattern = "/usr/lib/postgresql";
constexpr const char* ServerUser = "postgres";
constexpr const char* ClientUser = "qvn";
constexpr const char* AdminDatabase = "postgres";
constexpr int StartAttempts = 5;

// Binding to port 0 lets the kernel pick a free port, which is read back before the socket closes;
// 0 means failure. Another process may take the port before the server binds it, so the
// constructor tries again with a new one.
int freeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
}

std::string randomPassword() {
    std::random_device device;
    std::string out;
    for (int i = 0; i < 24; ++i) out += "abcdefghijklmnopqrstuvwxyz0123456789"[device() % 36];
    return out;
}

// libpq ignores a password file that group or others can read, so client logins depend on the
// owner-only mode set here.
void writePrivate(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace

fs::path PostgresTestCluster::programs() {
    std::vector<fs::path> found;
    std::error_code ec;
    // With ec passed, a missing folder gives an empty range instead of an exception, and the
    // result is then an empty path.
    for (const auto& entry : fs::directory_iterator(ProgramsPattern, ec))
        if (fs::exists(entry.path() / "bin/initdb") && fs::exists(entry.path() / "bin/pg_ctl"))
            found.push_back(entry.path() / "bin");
    if (found.empty()) return {};
    std::sort(found.begin(), found.end());
    // Takes the last folder in path order: with 15 and 16 installed, 16/bin.
    return found.back();
}

PostgresTestCluster& PostgresTestCluster::shared() {
    // Built on the first call and destroyed at normal process exit, when the destructor stops the
    // server and deletes its folder.
    static PostgresTestCluster cluster(false);
    return cluster;
}

// Runs one program without a shell, waits for it and returns true only for exit status 0. Its
// output is appended to commands.log under root_, so root_ must be set before the first call.
bool PostgresTestCluster::run(const std::vector<std::string>& command) const {
    std::vector<std::string> argv;
    // initdb and the server refuse to run as root.
    if (::geteuid() == 0) argv = {"/usr/sbin/runuser", "-u", ServerUser, "--"};
    argv.insert(argv.end(), command.begin(), command.end());
    std::vector<char*> args;
    // These pointers refer to the strings in argv, which must stay unchanged until the spawn.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::string output = (root_ / "commands.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    // File actions run in the order added, so this must follow the opening of stdout for errors to
    // reach the same log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so the command has to begin with the program's path.
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

PostgresTestCluster::PostgresTestCluster(bool durable) : durable_(durable) {
    const fs::path bin = programs();
    if (bin.empty()) {
        error_ = "PostgreSQL is not installed (scripts/setup installs it)";
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "qvn-pg-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern then holds the real folder name. On failure
    // root_ stays empty and the destructor deletes nothing.
    if (!::mkdtemp(pattern.data())) {
        error_ = "cannot make a folder for the cluster";
        return;
    }
    root_ = pattern;
    const std::string password = randomPassword();
    writePrivate(root_ / "password", password + "\n");
    if (::geteuid() == 0) {
        // The server's user owns its folder; the password file is read by initdb as that user.
        const passwd* user = ::getpwnam(ServerUser);
        if (!user || ::chown(root_.c_str(), user->pw_uid, user->pw_gid) != 0 ||
            ::chown((root_ / "password").c_str(), user->pw_uid, user->pw_gid) != 0) {
            error_ = "cannot hand the cluster folder to the postgres user";
            return;
        }
    }
    if (!run({(bin / "initdb").string(), "-D", (root_ / "data").string(), "-U", ClientUser, "-A", "scram-sha-256",
              "--pwfile=" + (root_ / "password").string(), "-E", "UTF8", "--locale=C", "--no-sync"})) {
        error_ = "initdb failed; see " + (root_ / "commands.log").string();
        return;
    }
    fs::remove(root_ / "password");
    // Each attempt takes a new port, and the loop ends at the first start that succeeds or after
    // five failures.
    for (int attempt = 0; attempt < StartAttempts && !running_; ++attempt) {
        port_ = freeLoopbackPort();
        running_ = start();
    }
    if (!running_) {
        error_ = "the cluster did not start; see " + (root_ / "server.log").string();
        return;
    }
    // Clients of this process and of the stations it starts read the password here.
    const fs::path passFile = root_ / "client.pgpass";
    // The fields are host, port, database, user and password. The star covers databases created
    // later, and the line can only be written once the start loop has settled the port.
    writePrivate(passFile, "127.0.0.1:" + std::to_string(port_) + ":*:" + ClientUser + ":" + password + "\n");
    ::setenv("PGPASSFILE", passFile.c_str(), 1);
}

// Reads port_ without changing it, so a restart after stop() comes back where the URLs already
// handed out point. pg_ctl waits up to 60 seconds for the server to accept connections.
bool PostgresTestCluster::start() {
    const fs::path bin = programs();
    std::string options = "-p " + std::to_string(port_) + " -c listen_addresses=127.0.0.1 -k " + root_.string() +
                          " -c max_connections=60";
    if (!durable_) options += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    running_ = run({(bin / "pg_ctl").string(), "-D", (root_ / "data").string(), "-l", (root_ / "server.log").string(),
                    "-w", "-t", "60", "-o", options, "start"});
    return running_;
}

bool PostgresTestCluster::stop() {
    const fs::path bin = programs();
    if (!running_) return true;
    // If pg_ctl fails, running_ stays true and the destructor tries to stop the server again.
    running_ = !run({(bin / "pg_ctl").string(), "-D", (root_ / "data").string(), "-m", "fast", "-w", "stop"});
    return !running_;
}

PostgresTestCluster::~PostgresTestCluster() {
    if (running_) {
        const fs::path bin = programs();
        // Immediate mode skips the shutdown checkpoint; the data folder is deleted next, so
        // nothing needs to reach the disk.
        run({(bin / "pg_ctl").string(), "-D", (root_ / "data").string(), "-m", "immediate", "-w", "stop"});
    }
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
}

std::string PostgresTestCluster::url(const std::string& database) const {
    return "postgresql://" + std::string(ClientUser) + "@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

// The process id and a counter keep names apart: the second call in process 4711 makes
// qvn_test_4711_2. Failures are recorded as test failures, and the URL is returned even then.
std::string PostgresTestCluster::createDatabase() {
    const std::string name = "qvn_test_" + std::to_string(::getpid()) + "_" + std::to_string(++databases_);
    PgConnection admin(url(AdminDatabase));
    EXPECT_EQ(admin.open(), 0) << admin.failure();
    // The name is made of digits and letters of ours alone.
    EXPECT_EQ(admin.run("CREATE DATABASE " + name).error(), 0) << admin.failure();
    return url(name);
}

std::string testDatabaseFor(const fs::path& dir) {
    static std::map<fs::path, std::string> databases;
    auto it = databases.find(dir);
    if (it != databases.end()) return it->second;
    PostgresTestCluster& cluster = PostgresTestCluster::shared();
    // Nothing is stored for the directory in this case, so a later call reports the failure again.
    if (!cluster.running()) {
        ADD_FAILURE() << cluster.error();
        return {};
    }
    return databases[dir] = cluster.createDatabase();
}

void execute(const std::string& url, const std::string& sql) {
    PgConnection connection(url);
    if (connection.open() != 0 || connection.run(sql).error() != 0) ADD_FAILURE() << sql << ": " << connection.failure();
}

std::string queryValue(const std::string& url, const std::string& sql) {
    PgConnection connection(url);
    if (connection.open() != 0) {
        ADD_FAILURE() << connection.failure();
        return {};
    }
    // Results come in binary; text() casts keep the value readable.
    PgResult r = connection.run("SELECT (" + sql + ")::text");
    if (r.error()) {
        ADD_FAILURE() << sql << ": " << connection.failure();
        return {};
    }
    return r.rows() ? r.bytes(0, 0) : std::string();
}

} // namespace qvn::test
