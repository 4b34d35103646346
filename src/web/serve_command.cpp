#include "web/serve_command.h"

#include "export/catch_up_progress.h"
#include "platform/isam/archive_url.h"
#include "platform/isam/make_isam_backend.h"
#include "storage/archive_file.h"
#include "web/archive_test_catalogue.h"
#include "web/web_server.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iostream>
#include <pthread.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace qvn {

namespace {

constexpr int ServeNiceness = 10;

std::string servedArchive(const std::string& archive, const std::filesystem::path& dir) {
    if (!archive.empty()) return archiveUrlForDisplay(archive);
    return std::string("\"") + ArchiveFileName + "\" in " + std::filesystem::absolute(dir).lexically_normal().string();
}

std::string urlHost(const std::string& host) { return host.find(':') == std::string::npos ? host : "[" + host + "]"; }

} // namespace

ExitCode serveArchive(const ServeOptions& options, const std::string& archive, const std::filesystem::path& dir) {
    const ListenAddress address = parseListenAddress(options.listen);
    if (options.clientTimeoutSeconds < 1) throw std::invalid_argument("--client-timeout wants 1 second or more");
    checkArchiveOption(archive);

    const auto reader = [archive, dir] { return makeIsamBackend(archive, dir, "", IsamAccess::ReadOnly); };
    const auto indexer = [archive, dir] { return makeIsamBackend(archive, dir, ""); };
    // An archive of the previous version is indexed once here, with its progress, before the first page.
    int missing = 0;
    if (testsMissing(*reader(), missing)) catchUpBeforeReading(*indexer(), "qvn-station serve");
    ArchiveTestCatalogue catalogue(reader, indexer);
    WebServer server(catalogue, {.stationDir = dir, .clientTimeout = std::chrono::seconds(options.clientTimeoutSeconds)});

    // On the station's own machine the station comes first: a store never waits for a page.
    errno = 0;
    if (::nice(ServeNiceness) == -1 && errno != 0) std::cerr << "qvn-station serve: cannot lower its priority\n";

    // The workers never see SIGINT or SIGTERM; one thread waits for them and stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    int port = 0;
    try {
        port = server.bind(address);
    } catch (const std::runtime_error& e) {
        // A port taken or an address not of this machine: the options were good, the moment not.
        std::cerr << "qvn-station serve: " << e.what() << "\n";
        return ExitCode::ServingFailed;
    }
    std::cerr << "qvn-station serve: listening on http://" << urlHost(address.host) << ":" << port
              << "/ (read-only) over the archive " << servedArchive(archive, dir) << std::endl;

    std::atomic<bool> ended = false;
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal that came before the server was listening still stops it.
        while (!ended) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const bool served = server.run();
    ended = true;
    // Wakes the waiting thread when the server ended by itself.
    if (!served) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? ExitCode::Completed : ExitCode::ServingFailed;
}

} // namespace qvn
