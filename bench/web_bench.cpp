// The web view under load: `qvn-station serve` (the real binary) over an
// archive of 1,000,000 records on loopback. Measures the list page's first
// answer alone (goal: under 50 ms), then 50 clients asking for the list page
// for 20 s, each request on a new connection, each client from a loopback
// address of its own (requests per second and the
// p99 latency; goal: p99 under 100 ms), and a test stored into the same
// archive meanwhile against one stored with the server idle (goal: within 1.2x).
// The load runs at the priority the server gives itself (nice 10), below the
// station storing, as a station machine with supervisors looking on would.
// Then clients that hold connections without finishing a request: 500 that
// send a header byte a second and 500 that send nothing, from 40 loopback
// addresses (each address below the server's cap), while one normal client
// asks for the list page for 15 s (goal: p99 under 100 ms).
#include "archive/archive_store_screen.h"
#include "core/station.h"
#include "install/install_archive_file.h"
#include "platform/isam/isam_manager.h"
#include "platform/isam/sqlite_backend.h"
#include "results/header_file.h"
#include "results/working_file_io.h"
#include "storage/archive_file.h"
#include "storage/archive_record.h"
#include "storage/archived_files.h"
#include "support/test_station.h"
#include "verdict/working_verdict.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <thread>

namespace {

using namespace qvn;
using Clock = std::chrono::steady_clock;

constexpr int64_t Records = 1000000;
constexpr int Clients = 50;
constexpr std::chrono::seconds LoadTime{20};
constexpr int Stores = 40;
constexpr int MostLoadedStores = 1000;
constexpr int ClientNiceness = 10;
constexpr int64_t BadClientRecords = 10000;
constexpr int SlowClients = 500;
constexpr int IdleClients = 500;
constexpr int BadClientsPerAddress = 25;
// The normal clients' loopback addresses, apart from the bad clients'.
constexpr int FirstClientAddress = 101;
constexpr std::chrono::seconds BadClientTime{15};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

HeaderFile headerOf(int64_t i) {
    char batch[8], roll[8];
    std::snprintf(batch, sizeof batch, "K%03d", static_cast<int>(i % 1000));
    std::snprintf(roll, sizeof roll, "%03d", static_cast<int>(i % 997));
    return {"Ja02/80", "02:03", batch, i % 3 ? "PT7" : "PT9", "12", "3", "0.0014", "44", "45", "2400", roll, "Smith"};
}

// The working files of a finished test, stored with every record the list's pages read first.
std::vector<StoredFile> testFiles() {
    std::string curve;
    for (int i = 0; i < 101; ++i) curve += "-1.250000\n";
    std::vector<StoredFile> files;
    for (const ArchivedFile& archived : ArchivedFiles) files.push_back({archived.number, curve});
    return files;
}

void writeFinishedTest() {
    for (const StoredFile& file : testFiles())
        for (const ArchivedFile& archived : ArchivedFiles)
            if (archived.number == file.number) writeWorkingFile(archived.workingFile, file.content);
    writeWorkingFile(files::RollHeader, formatHeaderText(headerOf(0)));
}

// `records` records, each with its header file, the newest thousand with all their files.
void buildArchive(int64_t records = Records) {
    installArchiveFile(".", {});
    std::ofstream journal(RecoveryLogName);
    IsamManager isam(std::make_unique<SqliteBackend>(".", "bench"));
    isam.islogopen(RecoveryLogName);
    isam.isbegin();
    const int handle = isam.isopen(ArchiveFileName, StoreOpenMode);
    const std::vector<StoredFile> whole = testFiles();
    ArchiveRecord record;
    for (int64_t i = 0; i < records; ++i) {
        const HeaderFile h = headerOf(i);
        const std::string values[] = {h.dateItem,  h.timeItem,  h.oxideBatch, h.productType, h.bias,       h.recordLevel,
                                      h.thickness, h.viscosity, h.coater,     h.rollSize,    h.rollNumber, h.operatorName};
        for (int k = 0; k < ArchiveFieldCount; ++k) record.store(static_cast<ArchiveField>(k), values[k]);
        std::vector<StoredFile> files = i >= records - 1000 ? whole : std::vector<StoredFile>{};
        files.push_back({3, formatHeaderText(h)});
        isam.iswrite(handle, record.bytes(), files);
    }
    isam.isclose(handle);
    isam.iscommit();
}

// The real server as a child process; its port from the start-up line.
class ServeProcess {
public:
    explicit ServeProcess(const char* clientTimeout = "--client-timeout=10") {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 2);
            ::execl(QVN_STATION_BINARY, QVN_STATION_BINARY, "serve", "--listen=127.0.0.1:0", clientTimeout, nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        std::smatch m;
        if (!std::regex_search(line, m, std::regex("127\\.0\\.0\\.1:(\\d+)"))) throw std::runtime_error(line);
        port_ = std::stoi(m[1]);
        std::cout << line << "\n";
    }
    ~ServeProcess() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    int port() const { return port_; }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

// A connection to the server from loopback address 127.0.1.N (the whole of 127/8 is this machine).
int connectFrom(int address, int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is picked at connect, so the ports of closed connections to the server can be used again.
    int yes = 1;
    ::setsockopt(sock, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl((127u << 24) | (1u << 8) | static_cast<unsigned>(address));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (sock < 0 || ::bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        const std::string why = std::strerror(errno);
        if (sock >= 0) ::close(sock);
        throw std::runtime_error("cannot connect to the server: " + why);
    }
    return sock;
}

// One request for the list page on a connection of its own from 127.0.1.N (a
// supervisor's machine of its own: the server caps the connections of one
// address); its time, or a negative time when it failed.
double timedRequest(int port, int address) {
    const auto start = Clock::now();
    int sock = -1;
    try {
        sock = connectFrom(address, port);
    } catch (const std::runtime_error&) {
        return -1;
    }
    constexpr std::string_view Request = "GET / HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n\r\n";
    std::string answer;
    if (::send(sock, Request.data(), Request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(Request.size())) {
        char buffer[16384];
        for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(sock);
    if (answer.rfind("HTTP/1.1 200 ", 0) != 0) return -1;
    return ms(Clock::now() - start);
}

// Stores until `count` are done or `until` has come.
std::vector<double> storeTimes(int count, Clock::time_point until = Clock::time_point::max()) {
    auto station = test::makeTestStation({.stationName = "bench"});
    std::vector<double> times;
    for (int k = 0; k < count && Clock::now() < until; ++k) {
        station->console().pushScreen();
        const auto start = Clock::now();
        storeTest(*station, judgeWorkingTest("."), TestBench{});
        times.push_back(ms(Clock::now() - start));
    }
    return times;
}

void ListPageUnderLoad(benchmark::State& state) {
    const auto previous = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / "qvn-bench-web";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    const auto built = Clock::now();
    buildArchive();
    writeFinishedTest();
    // The million records on disk before any store is timed, so no store pays for writing them.
    ::sync();
    std::cout << "archive of " << Records << " records built in " << ms(Clock::now() - built) / 1000 << " s\n";

    for (auto _ : state) {
        ServeProcess serve;
        std::vector<double> first;
        for (int k = 0; k < 20; ++k) first.push_back(timedRequest(serve.port(), FirstClientAddress));
        storeTimes(Stores); // the archive's pages warm, as on a station that has been storing
        std::vector<double> idleStores = storeTimes(Stores);

        std::atomic<bool> going = true;
        std::vector<std::vector<double>> latencies(Clients);
        std::vector<int> failures(Clients, 0);
        std::vector<std::thread> clients;
        const auto loadStart = Clock::now();
        for (int c = 0; c < Clients; ++c)
            clients.emplace_back([&, c] {
                // The supervisors' browsers run on machines of their own; here
                // they share the station's, so they yield to it as the server does.
                ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), ClientNiceness);
                while (going) {
                    const double t = timedRequest(serve.port(), FirstClientAddress + c);
                    if (t < 0) ++failures[static_cast<size_t>(c)];
                    else latencies[static_cast<size_t>(c)].push_back(t);
                }
            });
        std::this_thread::sleep_for(std::chrono::seconds(2)); // the load under way
        // Stores one after another for most of the load, so the disk's moments even out.
        const std::vector<double> loadedStores = storeTimes(MostLoadedStores, loadStart + LoadTime - std::chrono::seconds(2));
        std::this_thread::sleep_until(loadStart + LoadTime);
        going = false;
        for (std::thread& t : clients) t.join();
        const double seconds = ms(Clock::now() - loadStart) / 1000;
        // Idle before and after the load, so a slow disk moment on one side does not decide the ratio.
        const std::vector<double> idleAfter = storeTimes(Stores);
        idleStores.insert(idleStores.end(), idleAfter.begin(), idleAfter.end());

        std::vector<double> all;
        int failed = 0;
        for (int c = 0; c < Clients; ++c) {
            all.insert(all.end(), latencies[static_cast<size_t>(c)].begin(), latencies[static_cast<size_t>(c)].end());
            failed += failures[static_cast<size_t>(c)];
        }
        const double idle = percentile(idleStores, 0.5), loaded = percentile(loadedStores, 0.5);
        state.counters["first_page_ms"] = percentile(first, 0.5);
        state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
        state.counters["p50_ms"] = percentile(all, 0.5);
        state.counters["p99_ms"] = percentile(all, 0.99);
        state.counters["failed"] = failed;
        state.counters["store_idle_ms"] = idle;
        state.counters["store_loaded_ms"] = loaded;
        state.counters["store_ratio"] = loaded / idle;
        std::printf("list page alone: median %.2f ms (goal under 50 ms)\n", percentile(first, 0.5));
        std::printf("%d clients for %.1f s: %zu requests, %.0f req/s, p50 %.2f ms, p99 %.2f ms (goal under 100 ms), "
                    "max %.2f ms, %d failed\n",
                    Clients, seconds, all.size(), static_cast<double>(all.size()) / seconds, percentile(all, 0.5),
                    percentile(all, 0.99), percentile(all, 1.0), failed);
        std::printf("a store: median %.2f ms idle (%zu stores), %.2f ms under the load (%zu stores): %.2fx (goal within "
                    "1.2x)\n",
                    idle, idleStores.size(), loaded, loadedStores.size(), loaded / idle);
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}
BENCHMARK(ListPageUnderLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Still open: the server has not closed it (nothing to read, no end of file).
bool stillOpen(int sock) {
    char byte;
    const ssize_t n = ::recv(sock, &byte, 1, MSG_DONTWAIT);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

void ListPageBesideSlowAndIdleClients(benchmark::State& state) {
    // Every bad client is a file here and one in the server.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    const auto previous = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / "qvn-bench-web-bad-clients";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    buildArchive(BadClientRecords);

    for (auto _ : state) {
        // Long enough that no bad client is dropped while the page is timed.
        ServeProcess serve("--client-timeout=60");
        std::vector<int> slow, idle;
        for (int k = 0; k < SlowClients + IdleClients; ++k) {
            const int sock = connectFrom(1 + k / BadClientsPerAddress, serve.port());
            if (k < SlowClients) {
                const char start[] = "GET / HTTP/1.1\r\nHost: bench\r\nX-Slow: ";
                ::send(sock, start, sizeof start - 1, MSG_NOSIGNAL);
                slow.push_back(sock);
            } else {
                idle.push_back(sock);
            }
        }
        std::atomic<bool> going = true;
        std::thread trickle([&] {
            while (going) {
                for (int sock : slow) ::send(sock, "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        });
        std::vector<double> latencies;
        int failed = 0;
        const auto end = Clock::now() + BadClientTime;
        while (Clock::now() < end) {
            const double t = timedRequest(serve.port(), FirstClientAddress);
            if (t < 0) ++failed;
            else latencies.push_back(t);
        }
        going = false;
        trickle.join();
        const auto open = [](const std::vector<int>& socks) {
            return std::count_if(socks.begin(), socks.end(), stillOpen);
        };
        const auto slowOpen = open(slow), idleOpen = open(idle);
        for (int sock : slow) ::close(sock);
        for (int sock : idle) ::close(sock);
        state.counters["p50_ms"] = percentile(latencies, 0.5);
        state.counters["p99_ms"] = percentile(latencies, 0.99);
        state.counters["failed"] = failed;
        std::printf("%d slow and %d idle connections (%ld and %ld still open at the end): %zu list pages in %lld s, "
                    "p50 %.2f ms, p99 %.2f ms (goal under 100 ms), max %.2f ms, %d failed\n",
                    SlowClients, IdleClients, static_cast<long>(slowOpen), static_cast<long>(idleOpen),
                    latencies.size(), static_cast<long long>(BadClientTime.count()), percentile(latencies, 0.5),
                    percentile(latencies, 0.99), percentile(latencies, 1.0), failed);
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}
BENCHMARK(ListPageBesideSlowAndIdleClients)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
