/*
 * Produces the two starter master sets by running prepared instrument replies through the result
 * reductions, then writes whichever set files are missing. starterSetContents files each text
 * under the name of the working file it corresponds to, and installStarterMasters follows
 * MasterSetMapping from each set number to that name. The texts of a set are complete before its
 * first file is written.
 */
#include "install/install_starter_masters.h"

#include "install/name_taken.h"
#include "install/starter_master_replies.h"
#include "results/frequency_response_reduction.h"
#include "results/header_file.h"
#include "results/starter_master.h"
#include "results/value_list_reduction.h"
#include "results/working_file_io.h"
#include "results/working_file_names.h"

#include <map>
#include <stdexcept>
#include <string_view>

namespace qvn {

namespace {

constexpr const char* StarterDate = "Ja01/80";
constexpr const char* StarterTime = "00:00";
constexpr const char* StarterUnknownField = "0";

// The fields are filled by position, so their order must follow the declaration of HeaderFile. The
// two sets differ only in the product type, which is set by name afterwards.
HeaderFile starterHeader(MasterSet set) {
    HeaderFile header{StarterDate,         StarterTime,         StarterOxideBatch,   "",
                      StarterUnknownField, StarterUnknownField, StarterUnknownField, StarterUnknownField,
                      StarterUnknownField, StarterUnknownField, StarterUnknownField, StarterOperator};
    header.productType = set == MasterSet::NewBase ? "NEWBASE" : "WASHBASE";
    return header;
}

// The content of every set file, by the automatic test's file it stands for
// (the no-data list under the master's own no-data name).
std::map<std::string_view, std::string> starterSetContents(MasterSet set) {
    const StarterReplies replies = starterReplies(set);
    // One sweep reply yields three of the texts: the curve, the values and the no-data list.
    const FrequencyResponseTexts sweep = reduceFrequencyResponseText(replies.frequencyResponse);
    // The map holds views of its keys, not copies, so they must be names that outlive it, as the
    // constants used here do.
    std::map<std::string_view, std::string> contents{{files::FrequencyResponseCurve, sweep.curve},
                                                     {files::FrequencyResponseValues, sweep.values},
                                                     {files::RollHeader, formatHeaderText(starterHeader(set))},
                                                     {files::MasterNoDataFile, sweep.noData}};
    // Each value-list reply is reduced once and yields two texts, which are moved into the map
    // under their own names.
    const auto addValueList = [&contents](TestKind kind, const std::string& reply, const char* values,
                                          const char* curve) {
        ValueListTexts texts = reduceValueListText(kind, false, reply);
        contents[values] = std::move(texts.values);
        contents[curve] = std::move(texts.curve);
    };
    addValueList(TestKind::ThirdHarmonic, replies.thirdHarmonic, files::ThirdHarmonicValues,
                 files::ThirdHarmonicCurve);
    addValueList(TestKind::MaximumOutput, replies.maximumOutput, files::MaximumOutputValues,
                 files::MaximumOutputCurve);
    addValueList(TestKind::SpectralNoise, replies.spectralNoise, files::SpectralNoiseValues,
                 files::SpectralNoiseCurve);
    addValueList(TestKind::FlutterWow, replies.flutterWow, files::FlutterWowValues, files::FlutterWowCurve);
    addValueList(TestKind::Dropout, replies.dropouts, files::DropoutValues, files::DropoutCurve);
    return contents;
}

} // namespace

std::vector<std::string> installStarterMasters(const std::filesystem::path& dir) {
    std::vector<std::string> created;
    for (const MasterSet set : {MasterSet::NewBase, MasterSet::WashBase}) {
        const auto contents = starterSetContents(set);
        for (const MasterSetEntry& entry : MasterSetMapping) {
            const std::string name = masterSetFileName(set, entry.number);
            const std::filesystem::path path = dir / name;
            // Checking file by file completes a set that is only partly there and leaves the files
            // already present as they are.
            if (nameTaken(path)) continue;
            // An entry without savedFrom is looked up under its working master name; this is why
            // the no-data list is keyed by the master's name above.
            const char* standsFor = entry.savedFrom ? entry.savedFrom : entry.workingMaster;
            // at() throws when the map has no text for the name, before anything is written, so a
            // new entry in MasterSetMapping also needs its text in starterSetContents.
            if (!writeWorkingFile(path.string(), contents.at(standsFor)))
                throw std::runtime_error("cannot write " + path.string());
            created.push_back(name);
        }
    }
    return created;
}

} // namespace qvn
