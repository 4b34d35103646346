/*
 * Runs a private cupsd for tests. The constructor makes a temporary folder, writes the
 * configuration, starts the server, points libcups at its socket and waits until it answers; the
 * destructor undoes this. Queues are managed by running the CUPS command-line tools as child
 * processes, which find the server through CUPS_SERVER, while jobs are read back through libcups.
 * When the folder, the start or the answer fails, the reason stays in error_.
 */
#include "support/cups_test_server.h"

#include <cups/cups.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

// Handed to each child, so a CUPS_SERVER set with setenv in this process reaches the tools.
extern char** environ;

namespace qvn::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* ServerVariable = "CUPS_SERVER";
constexpr auto StartTimeout = std::chrono::seconds(10);
constexpr auto JobTimeout = std::chrono::seconds(30);
constexpr auto PollInterval = std::chrono::milliseconds(10);

// Passes PDF through: the file device then holds exactly the document sent.
constexpr const char* PdfPassThroughPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QVNPDF.PPD"
*Manufacturer: "qvn"
*Product: "(PDF file)"
*ModelName: "PDF file"
*ShortNickName: "PDF file"
*NickName: "PDF file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)PPD";

bool programInstalled(const char* path) { return ::access(path, X_OK) == 0; }

// The stream is a temporary, closed at the end of the statement, so the text is on file before
// cupsd starts.
void writeText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Starts a program without waiting for it and gives its PID, or -1; the caller has to collect it
// with waitpid.
pid_t spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // posix_spawnp wants pointers to non-const characters; they point into argv, which outlives
    // the call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Keeps the output of cupsd and the tools out of the test log.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The error comes back as the return value, not in errno, and then pid is not to be used.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

bool serverAnswers(const std::string& socket) {
    // A name that starts with a slash is a local socket, so port 0 is unused; the attempt is given
    // up after 1000 ms. Connecting is proof enough, no request is sent.
    http_t* http = httpConnect2(socket.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

} // namespace

ScopedCupsServer::ScopedCupsServer(const std::string& server) {
    // Copied before setenv replaces the value; previous_ stays empty when the variable was not
    // set, which is how the destructor knows to unset it.
    if (const char* old = std::getenv(ServerVariable)) previous_ = old;
    ::setenv(ServerVariable, server.c_str(), 1);
    // The variable serves child processes; this call also covers libcups here, which may already
    // have settled on a server.
    cupsSetServer(server.c_str());
}

ScopedCupsServer::~ScopedCupsServer() {
    if (previous_) ::setenv(ServerVariable, previous_->c_str(), 1);
    else ::unsetenv(ServerVariable);
    // Null drops the override, and libcups looks up its default again, so the variable is put back
    // first.
    cupsSetServer(nullptr);
}

ScopedNoCups::ScopedNoCups() : server_((fs::temp_directory_path() / "qvn-no-cups-here.sock").string()) {}

// All four are needed, since the server and the queue methods run them by these full paths.
bool CupsTestServer::installed() {
    return programInstalled("/usr/sbin/cupsd") && programInstalled("/usr/sbin/lpadmin") &&
           programInstalled("/usr/sbin/cupsdisable") && programInstalled("/usr/sbin/cupsreject");
}

CupsTestServer::CupsTestServer() {
    // mkdtemp writes the chosen name over the six X's, so the pattern has to be a string it can
    // change.
    std::string pattern = (fs::temp_directory_path() / "qvn-cups-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error_ = "cannot make a folder for the server";
        return;
    }
    // Set only after success: an empty root_ tells the destructor that there is no folder to
    // remove.
    root_ = pattern;
    // The filters run as another user: they must reach the spool and the output.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "run", "out"}) fs::create_directories(root_ / sub);
    // Open to all users for writing; the sticky bit keeps one user from removing another's files.
    for (const char* open : {"tmp", "out"}) fs::permissions(root_ / open, fs::perms::all | fs::perms::sticky_bit);

    const std::string r = root_.string();
    writeText(root_ / "etc/cups-files.conf", "ServerRoot " + r + "/etc\nRequestRoot " + r + "/spool\nTempDir " + r +
                                                 "/tmp\nCacheDir " + r + "/cache\nStateDir " + r + "/state\n"
                                                 "AccessLog " + r + "/log/access_log\nErrorLog " + r +
                                                 "/log/error_log\nPageLog " + r + "/log/page_log\n"
                                                 "FileDevice Yes\nSystemGroup root\n");
    const std::string socket = r + "/run/cups.sock";
    // The socket is the only Listen line, so this server takes no network port and does not meet a
    // system cupsd. With no authentication type the tools run without asking for a password.
    writeText(root_ / "etc/cupsd.conf", "Listen " + socket + "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                        "LogLevel warn\n<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n"
                                        "  Allow @LOCAL\n</Location>\n<Policy default>\n  <Limit All>\n"
                                        "    Order deny,allow\n  </Limit>\n</Policy>\n");
    writeText(root_ / "pdf.ppd", PdfPassThroughPpd);

    // -f keeps cupsd in the foreground; otherwise it would fork, and pid_ would name a parent that
    // has already ended.
    pid_ = spawn({"/usr/sbin/cupsd", "-f", "-c", r + "/etc/cupsd.conf", "-s", r + "/etc/cups-files.conf"});
    if (pid_ <= 0) {
        error_ = "cupsd did not start";
        return;
    }
    scope_.emplace(socket);
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    while (!(fs::exists(socket) && serverAnswers(socket))) {
        // With WNOHANG waitpid returns at once, and gives the PID only if cupsd has ended, so a
        // bad start is reported without waiting the ten seconds.
        if (std::chrono::steady_clock::now() > deadline || ::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            error_ = "cupsd did not answer on " + socket;
            return;
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

CupsTestServer::~CupsTestServer() {
    // libcups is turned away before the server goes; then the server is waited for, so that it no
    // longer writes into the folder being removed.
    scope_.reset();
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // The error_code form of remove_all reports a failure here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
}

// Waits for the program; true only for a normal exit with code 0, so a failed start or an end by
// signal is false.
bool CupsTestServer::run(const std::vector<std::string>& argv) {
    const pid_t pid = spawn(argv);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool CupsTestServer::addPdfQueue(const std::string& queue, bool makeDefault) {
    // -E has to follow -p: there it enables the queue and lets it accept jobs, before it would ask
    // for encryption.
    if (!run({"/usr/sbin/lpadmin", "-p", queue, "-E", "-v", "file://" + outputFile(queue).string(), "-P",
              (root_ / "pdf.ppd").string()}))
        return false;
    return !makeDefault || run({"/usr/sbin/lpadmin", "-d", queue});
}

// The queue still accepts jobs but holds them, so completedJobs would wait its full 30 seconds and
// return -1.
bool CupsTestServer::stopQueue(const std::string& queue) { return run({"/usr/sbin/cupsdisable", queue}); }

bool CupsTestServer::rejectJobsOf(const std::string& queue) { return run({"/usr/sbin/cupsreject", queue}); }

fs::path CupsTestServer::outputFile(const std::string& queue) const { return root_ / "out" / (queue + ".pdf"); }

int CupsTestServer::completedJobs(const std::string& queue) const {
    const auto deadline = std::chrono::steady_clock::now() + JobTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        cups_job_t* jobs = nullptr;
        // 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes those that have ended.
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
        int completed = 0;
        bool pending = false, failed = false;
        for (int i = 0; i < count; ++i) {
            // Completed has the highest state number, so it is tested first; what is left from
            // stopped upwards is stopped, cancelled or aborted. Two completed jobs and one
            // processing mean another round, and 3 once that one completes.
            if (jobs[i].state == IPP_JSTATE_COMPLETED) ++completed;
            else if (jobs[i].state >= IPP_JSTATE_STOPPED) failed = true;
            else pending = true;
        }
        cupsFreeJobs(count, jobs);
        if (failed) return -1;
        if (!pending) return completed;
        std::this_thread::sleep_for(PollInterval);
    }
    return -1;
}

std::vector<std::string> CupsTestServer::jobTitles(const std::string& queue) const {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::string> titles;
    // A missing title becomes an empty string, so each job keeps its place; the texts are copied
    // before cupsFreeJobs releases them.
    for (int i = 0; i < count; ++i) titles.emplace_back(jobs[i].title ? jobs[i].title : "");
    cupsFreeJobs(count, jobs);
    return titles;
}

} // namespace qvn::test
