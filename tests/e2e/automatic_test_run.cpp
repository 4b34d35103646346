/*
 * Builds key scripts and command lines for headless station runs and finds what a run left behind.
 * A script is a menu prefix, the roll's fields and a closing s; runHeadless passes it on with a
 * fixed start time and TZ=UTC, so dates do not depend on the machine. Dump paths and file names
 * are relative, so callers must stand in the run's directory.
 */
#include "e2e/automatic_test_run.h"

#include "platform/keyboard/key_script.h"
#include "storage/archived_files.h"
#include "support/test_station.h"

#include <cstdio>

namespace qvn::test {

namespace {
const std::string Enter = "<Enter>";
}

std::string fieldKeys(const RollFields& roll) {
    std::string keys;
    // An empty field still adds its Enter, which keeps the later fields in their places.
    for (const std::string* field : {&roll.oxideBatch, &roll.productType, &roll.bias, &roll.recordLevel,
                                     &roll.thickness, &roll.viscosity, &roll.coater, &roll.rollSize,
                                     &roll.rollNumber, &roll.operatorName})
        keys += *field + Enter;
    return keys;
}

std::string automaticTestKeys(const RollFields& roll) { return "9" + fieldKeys(roll) + "s"; }

std::string newBaseTestKeys(const RollFields& roll) { return "11" + fieldKeys(roll) + "s"; }

// Counted after parsing, because <Enter> is seven characters of text.
size_t keyCount(const std::string& keys) { return parseKeyScript(keys).size(); }

std::vector<std::string> headlessArgs(const std::string& keys, const std::string& bus) {
    return {"--display=headless", "--clock=virtual", "--dump=d", "--start-time=1980-01-02T02:03:55",
            "--bus=" + bus, "--keys=" + keys};
}

StationRun runHeadless(const std::filesystem::path& dir, const std::string& keys, const std::string& bus) {
    return runStation(dir, headlessArgs(keys, bus), {"TZ=UTC"});
}

std::string dumpPath(size_t number, const char* extension) {
    char name[32];
    // The d must match --dump=d in headlessArgs.
    std::snprintf(name, sizeof name, "d/%04zu.%s", number, extension);
    return name;
}

std::vector<std::string> operationsOf(const StationRun& run) { return traceOperations(run.traceLines); }

std::map<std::string, std::string> filesNamed(const std::vector<std::string>& names) {
    std::map<std::string, std::string> out;
    // A missing file and an empty one both give "", so the map cannot tell them apart.
    for (const std::string& name : names) out[name] = std::filesystem::exists(name) ? readFile(name) : "";
    return out;
}

std::map<std::string, std::string> archivedWorkingFiles() {
    std::vector<std::string> names;
    for (const ArchivedFile& archived : ArchivedFiles) names.push_back(archived.workingFile);
    return filesNamed(names);
}

} // namespace qvn::test
