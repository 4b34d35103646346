// Arbitrary bytes as the capture of every reduction: each must write its files
// in their fixed layout (16 value lines, one value line per token used, at most
// as many curve lines as points), never crash, read out of bounds or end the
// program. Runs in a fresh directory of its own (removed at the end), on tmpfs
// when there is one, since every reduction replaces its files whole and syncs them.
#include "results/frequency_response_reduction.h"
#include "results/value_list_reduction.h"
#include "results/working_file_io.h"
#include "results/working_file_names.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace qvn;

struct ValueListRun {
    TestKind kind;
    bool single;
    const char* capture;
    const char* values;
    const char* curve;
    size_t tokensUsed;
};

constexpr ValueListRun ValueListRuns[] = {
    {TestKind::ThirdHarmonic, false, files::ThirdHarmonicCapture, files::ThirdHarmonicValues,
     files::ThirdHarmonicCurve, 31},
    {TestKind::MaximumOutput, false, files::MaximumOutputCapture, files::MaximumOutputValues,
     files::MaximumOutputCurve, 21},
    {TestKind::SpectralNoise, false, files::SpectralNoiseCapture, files::SpectralNoiseValues,
     files::SpectralNoiseCurve, 31},
    {TestKind::FlutterWow, false, files::FlutterWowCapture, files::FlutterWowValues, files::FlutterWowCurve, 27},
    {TestKind::Dropout, false, files::DropoutCapture, files::DropoutValues, files::DropoutCurve, 37},
    {TestKind::ThirdHarmonic, true, files::SingleThirdHarmonicCapture, files::SingleThirdHarmonicValues,
     files::SingleThirdHarmonicCurve, 31},
    {TestKind::SpectralNoise, true, files::SingleSpectralNoiseCapture, files::SingleSpectralNoiseValues,
     files::SingleSpectralNoiseCurve, 31},
    {TestKind::Dropout, true, files::SingleDropoutCapture, files::SingleDropoutValues, files::SingleDropoutCurve,
     27},
};

std::filesystem::path scratchDirectory;

void removeScratchDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(scratchDirectory, ec);
}

void enterScratchDirectory() {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string dir = (base / "qvn-reduction-fuzz-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    scratchDirectory = dir;
    std::filesystem::current_path(dir);
    std::atexit(removeScratchDirectory);
}

// The reductions work in the current directory, so the fuzzer's own paths
// (corpus folders, inputs to rerun, the dictionary, where crash inputs go) are
// made absolute before the scratch directory becomes the current one.
constexpr std::string_view PathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict="};

std::string absoluteArgument(std::string_view arg) {
    const auto absolute = [](std::string_view path) { return std::filesystem::absolute(path).string(); };
    if (!arg.starts_with('-')) return absolute(arg);
    for (const std::string_view flag : PathFlags)
        if (arg.starts_with(flag)) {
            const std::string_view path = arg.substr(flag.size());
            // A prefix ending in '/' names a folder; keep the slash.
            return std::string(flag) + absolute(path) + (path.ends_with('/') ? "/" : "");
        }
    return std::string(arg);
}

void makePathsAbsolute(int* argc, char*** argv) {
    static std::vector<std::string> texts;
    bool hasArtifactPrefix = false;
    texts.emplace_back((*argv)[0]);
    for (int i = 1; i < *argc; ++i) {
        texts.push_back(absoluteArgument((*argv)[i]));
        hasArtifactPrefix = hasArtifactPrefix || texts.back().starts_with(PathFlags[0]);
    }
    if (!hasArtifactPrefix) texts.push_back(std::string(PathFlags[0]) + std::filesystem::current_path().string() + "/");
    static std::vector<char*> args;
    for (std::string& text : texts) args.push_back(text.data());
    args.push_back(nullptr);
    *argc = int(texts.size());
    *argv = args.data();
}

size_t lineCount(const char* name) {
    const auto content = readWorkingFile(name);
    if (!content) __builtin_trap();
    return size_t(std::count(content->begin(), content->end(), '\n'));
}

void checkFrequencyResponse(const files::FrequencyResponseFiles& names) {
    const size_t cleaned = lineCount(names.cleanedCapture);
    if (cleaned > 101 || lineCount(names.curve) > cleaned || lineCount(names.noData) > cleaned) __builtin_trap();
    if (lineCount(names.values) != 16) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    makePathsAbsolute(argc, argv);
    enterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string capture(reinterpret_cast<const char*>(data), size);
    for (const auto* names : {&files::AutomaticFrequencyResponseFiles, &files::SingleFrequencyResponseFiles}) {
        if (!writeWorkingFile(names->capture, capture)) std::abort();
        reduceFrequencyResponse(names == &files::SingleFrequencyResponseFiles);
        checkFrequencyResponse(*names);
    }
    for (const ValueListRun& run : ValueListRuns) {
        if (!writeWorkingFile(run.capture, capture)) std::abort();
        reduceValueList(run.kind, run.single);
        if (lineCount(run.values) != run.tokensUsed || lineCount(run.curve) > run.tokensUsed) __builtin_trap();
    }
    return 0;
}
