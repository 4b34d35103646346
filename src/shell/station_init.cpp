/*
 * Fills a station directory by running five install steps in turn and reporting the files they
 * added. The steps return the names they created, which are gathered in one list and printed at
 * the end.
 */
#include "shell/station_init.h"

#include "tools/install_archive_file.h"
#include "tools/install_pictures.h"
#include "tools/install_printer_library.h"
#include "tools/install_starter_masters.h"
#include "tools/install_working_masters.h"

#include <iostream>
#include <string>
#include <vector>

namespace qvn {

int initStationDirectory(const std::filesystem::path& dir, const StationOptions& options) {
    std::vector<std::string> created;
    auto add = [&created](std::vector<std::string> names) {
        created.insert(created.end(), names.begin(), names.end());
    };
    // Nothing is printed until all five steps are done, so a step that throws ends the call
    // without a list.
    add(installPictures(dir));
    add(installPrinterLibrary(dir));
    add(installStarterMasters(dir));
    add(installWorkingMasters(dir));
    add(installArchiveFile(dir, options));
    // An empty list means that no step had a file to add, as on a second run over a finished
    // directory.
    if (created.empty()) {
        std::cout << "Station directory " << dir.string() << " is complete; nothing to add.\n";
    } else {
        for (const auto& name : created) std::cout << "created " << name << "\n";
    }
    return 0;
}

} // namespace qvn
