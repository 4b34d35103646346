#pragma once
// `qvn-station serve`: the read-only web view over the archive, until SIGINT
// or SIGTERM. One line on standard error says where it listens and what it
// serves; nothing else is printed unless something fails.
#include "platform/exit_code.h"
#include "web/listen_address.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace qvn {

struct ServeOptions {
    std::string listen = DefaultListenAddress;
    int clientTimeoutSeconds = 10;
    std::filesystem::path tlsCertificate; // with tlsKey: HTTPS
    std::filesystem::path tlsKey;
    std::filesystem::path users; // a password file: HTTP Basic login
};

// Serves `archive` (empty: the local "oxfile" of the station directory `dir`,
// whose working master files also stand in for a test stored without its
// master). Throws std::invalid_argument for a bad option (plain HTTP or no
// login beyond loopback included); ServingFailed when it cannot listen there
// or stops accepting.
ExitCode serveArchive(const ServeOptions& options, const std::string& archive, const std::filesystem::path& dir);

} // namespace qvn
