/*
 * Builds the JSON that ties a test to its program, roll and master set. The roll's fields come
 * from the caller, while the set's name and the fingerprint are read from the directory at the
 * moment of the call, so they describe the files as they stand then.
 */
#include "instrument/test_identity.h"

#include "platform/program_version.h"
#include "results/working_file_io.h"
#include "results/working_file_names.h"

#include <cstdio>

namespace qvn {

namespace {

// The ten fields in screen order, named as the operator knows them.
constexpr const char* FieldNames[] = {"oxide batch", "product type", "bias",      "record level", "thickness",
                                      "viscosity",   "coater",       "roll size", "roll number",  "operator"};

// A file that cannot be read counts as empty, so a missing master still enters the fingerprint by
// its name.
std::string fileText(const std::filesystem::path& path) { return readWorkingFile(path.string()).value_or(""); }

// FNV-1a over each working master file's name and content: another master, another fingerprint.
std::string masterFingerprint(const std::filesystem::path& directory) {
    uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&hash](std::string_view bytes) {
        // Bytes are taken as unsigned, since a negative char would be sign-extended and disturb
        // the hash's upper bits.
        for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001B3ull;
    };
    for (const MasterSetEntry& entry : MasterSetMapping) {
        mix(entry.workingMaster);
        mix(fileText(directory / entry.workingMaster));
    }
    // Sixteen hex digits and the terminating null; leading zeros are kept, so every fingerprint
    // has the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

nlohmann::json testIdentity(const HeaderFile& typed, const std::filesystem::path& directory) {
    nlohmann::json identification = nlohmann::json::object();
    const auto fields = typed.fields();
    // Names and values pair up by position alone, so fields() must keep the order of FieldNames
    // and give no more than ten.
    for (size_t i = 0; i < fields.size(); ++i) identification[FieldNames[i]] = fields[i];
    std::string masterSet = fileText(directory / files::MasterSetInUse);
    while (!masterSet.empty() && (masterSet.back() == '\n' || masterSet.back() == '\r')) masterSet.pop_back();
    return {{"program", programVersion("qvn-station")},
            {"identification", identification},
            {"master set", masterSet},
            {"master fingerprint", masterFingerprint(directory)}};
}

} // namespace qvn
