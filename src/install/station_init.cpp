/*
 * Runs eight installers in turn on one directory and gathers the names they return into a single
 * list. Nothing is printed until the last installer has returned, so an exception thrown by one of
 * them skips the report.
 */
#include "install/station_init.h"

#include "install/install_archive_file.h"
#include "install/install_assurance_file.h"
#include "install/install_limits_file.h"
#include "install/install_pictures.h"
#include "install/install_printer_library.h"
#include "install/install_single_test_comparisons.h"
#include "install/install_starter_masters.h"
#include "install/install_working_masters.h"

#include <iostream>
#include <string>
#include <vector>

namespace qvn {

void initStationDirectory(const std::filesystem::path& dir, const std::string& archive, const std::string& station) {
    std::vector<std::string> created;
    // Appends one installer's names in call order; an empty list leaves created as it was.
    auto add = [&created](std::vector<std::string> names) {
        created.insert(created.end(), names.begin(), names.end());
    };
    add(installPictures(dir));
    add(installPrinterLibrary(dir));
    add(installLimitsFile(dir));
    add(installAssuranceFile(dir));
    add(installStarterMasters(dir));
    add(installWorkingMasters(dir));
    add(installSingleTestComparisons(dir));
    add(installArchiveFile(dir, archive, station));
    // Empty only when none of the installers returned a name.
    if (created.empty()) {
        std::cout << "Station directory " << dir.string() << " is complete; nothing to add.\n";
    } else {
        for (const auto& name : created) std::cout << "created " << name << "\n";
    }
}

} // namespace qvn
