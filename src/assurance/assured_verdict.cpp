/*
 * Decides which verdict a finished test is stored with and words it for the operator. A roll that
 * matches a reference is judged against that reference's figures and the result is recorded as a
 * verification; another roll keeps the verdict it came with. Both then get their marks, which
 * assuredVerdictLine appends to the text.
 */
#include "assurance/assured_verdict.h"

#include "assurance/assurance_status.h"
#include "assurance/reference_verification.h"
#include "measurement/key_figures.h"
#include "verdict/verdict_text.h"

namespace qvn {

TestVerdict assuredVerdict(const std::filesystem::path& dir, const RollTest& test, TestVerdict judged,
                           std::time_t now) {
    const AssuranceSettings settings = readAssuranceFile(dir).settings;
    const VerificationState before = readVerificationState(dir);
    const Identification* roll = test.test.identification ? &*test.test.identification : nullptr;
    const ReferenceRoll* reference =
        roll ? referenceFor(settings, roll->text.oxideBatch, roll->text.coater, roll->text.rollNumber) : nullptr;
    // For a reference roll the verdict in judged is dropped entirely; the limits against the
    // master play no part in it.
    TestVerdict verdict = reference ? verifyReference(keyFiguresOf(test), *reference, settings) : std::move(judged);
    // A verification that cannot be remembered leaves the station as verified as it was.
    if (reference) recordVerification(dir, verdict, now);
    verdict.marks = assuranceMarks(settings, before, now, reference != nullptr);
    return verdict;
}

std::string assuredVerdictLine(const TestVerdict& verdict) {
    std::string line;
    // A filled judgedAgainst is what tells a verification from an ordinary test here.
    if (verdict.judgedAgainst.empty()) {
        line = finishedVerdictText(verdict);
    } else {
        line = "Verification " + std::string(verdictWord(verdict.verdict));
        const std::vector<std::string> drifted = driftedFigures(verdict);
        for (size_t i = 0; i < drifted.size(); ++i) line += (i ? ", " : ": drifted ") + drifted[i];
    }
    for (const std::string& mark : verdict.marks) line += " - " + mark;
    return line;
}

} // namespace qvn
