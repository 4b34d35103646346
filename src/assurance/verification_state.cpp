/*
 * Keeps the outcome of the latest reference verification in a small JSON file, along with the time
 * of the last one that passed. Recording reads the earlier state first, because the file is
 * written as a whole and the earlier pass would otherwise be lost.
 */
#include "assurance/verification_state.h"

#include "assurance/reference_verification.h"
#include "results/working_file_io.h"

#include <nlohmann/json.hpp>

namespace qvn {

namespace {

using nlohmann::json;

constexpr size_t StateFileMaxBytes = 64 * 1024;

// A missing key and a value that is not an integer both count as no time, without an exception.
std::optional<std::time_t> timeAt(const json& j, const char* key) {
    if (!j.contains(key) || !j.at(key).is_number_integer()) return std::nullopt;
    return static_cast<std::time_t>(j.at(key).get<int64_t>());
}

} // namespace

VerificationState readVerificationState(const std::filesystem::path& dir) {
    VerificationState state;
    const RegularFileRead read = readWorkingFile((dir / VerificationStateFileName).string(), StateFileMaxBytes);
    if (!read.content) return state;
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // turns into an empty state.
    const json j = json::parse(*read.content, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return state;
    try {
        state.passedAt = timeAt(j, "passed_at");
        state.lastAt = timeAt(j, "last_at");
        const std::string word = j.value("last_verdict", std::string());
        // A word that matches none of the three leaves lastVerdict as the state was constructed.
        for (Verdict v : {Verdict::Pass, Verdict::Fail, Verdict::NoData})
            if (verdictWord(v) == word) state.lastVerdict = v;
        state.reference = j.value("reference", std::string());
        if (j.contains("drifted")) state.drifted = j.at("drifted").get<std::vector<std::string>>();
    } catch (const json::exception&) {
        // A wrongly typed field throws. The fields already filled are dropped too, so a caller
        // gets a whole state or an empty one.
        return {};
    }
    return state;
}

bool recordVerification(const std::filesystem::path& dir, const TestVerdict& verdict, std::time_t at) {
    const VerificationState before = readVerificationState(dir);
    json j{{"last_at", static_cast<int64_t>(at)},
           {"last_verdict", verdictWord(verdict.verdict)},
           {"reference", verdict.judgedAgainst},
           {"drifted", driftedFigures(verdict)}};
    // A pass at 1000 followed by a failure at 2000 stores last_at 2000 and passed_at 1000. Before
    // the first pass the key is left out, and reads back as no time.
    const std::optional<std::time_t> passed = verdict.verdict == Verdict::Pass ? std::optional(at) : before.passedAt;
    if (passed) j["passed_at"] = static_cast<int64_t>(*passed);
    return writeWorkingFile((dir / VerificationStateFileName).string(), j.dump(2) + "\n");
}

} // namespace qvn
