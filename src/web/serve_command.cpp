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
#include <fstream>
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

std::string pemText(const std::filesystem::path& file, const char* option) {
    constexpr size_t LargestPem = 1024 * 1024;
    std::ifstream in(file, std::ios::binary);
    std::string text(LargestPem + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.empty() || text.size() > LargestPem)
        throw std::invalid_argument(std::string(option) + ": cannot read a PEM file of at most 1 MiB from " + file.string());
    return text;
}

// What the view asks of a client beyond this machine: TLS, and a login over it.
void checkReach(const ServeOptions& options, const ListenAddress& address) {
    if (options.tlsCertificate.empty() != options.tlsKey.empty())
        throw std::invalid_argument("--tls-cert and --tls-key go together");
    if (isLoopbackHost(address.host)) return;
    if (options.tlsCertificate.empty())
        throw std::invalid_argument("--listen=" + options.listen +
                                    " reaches beyond this machine: plain HTTP only on loopback; give --tls-cert and --tls-key");
    if (options.users.empty())
        throw std::invalid_argument("--listen=" + options.listen +
                                    " reaches beyond this machine: give --users=FILE, so that only the plant's people look");
}

} // namespace

ExitCode serveArchive(const ServeOptions& options, const std::string& archive, const std::filesystem::path& dir) {
    const ListenAddress address = parseListenAddress(options.listen);
    if (options.clientTimeoutSeconds < 1) throw std::invalid_argument("--client-timeout wants 1 second or more");
    checkArchiveOption(archive);
    checkReach(options, address);
    const bool tls = !options.tlsCertificate.empty();
    WebServerSettings settings{.stationDir = dir, .clientTimeout = std::chrono::seconds(options.clientTimeoutSeconds)};
    if (tls) {
        settings.tlsCertificate = pemText(options.tlsCertificate, "--tls-cert");
        settings.tlsKey = pemText(options.tlsKey, "--tls-key");
    }
    if (!options.users.empty()) settings.users = PasswordFile::load(options.users);

    const auto reader = [archive, dir] { return makeIsamBackend(archive, dir, "", IsamAccess::ReadOnly); };
    const auto indexer = [archive, dir] { return makeIsamBackend(archive, dir, ""); };
    // An archive of the previous version is indexed once here, with its progress, before the first page.
    int missing = 0;
    if (testsMissing(*reader(), missing)) catchUpBeforeReading(*indexer(), "qvn-station serve");
    ArchiveTestCatalogue catalogue(reader, indexer);
    WebServer server(catalogue, std::move(settings));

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
    std::cerr << "qvn-station serve: listening on " << (tls ? "https://" : "http://") << urlHost(address.host) << ":"
              << port << "/ (read-only" << (options.users.empty() ? "" : ", login") << ") over the archive " << servedArchive(archive, dir) << std::endl;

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
