/*
 * Turns the TOML text of the assurance settings into an AssuranceSettings and finds the reference
 * entry a roll belongs to. readAssuranceFile fetches the text and hands it to parseAssurance,
 * which checks the version first and then passes the sections to their readers. The readers share
 * one way to fail: they throw Refusal with a source position, and parseAssurance turns that, like
 * a syntax error, into one problem line. A text with a problem yields default settings, so
 * half-read values do not reach the caller.
 */
#include "assurance/assurance_file.h"

#include "results/working_file_io.h"

#include <toml++/toml.h>

#include <cmath>
#include <stdexcept>

namespace qvn {

namespace {

// Far above what a person writes or the reference command appends.
constexpr size_t AssuranceFileMaxBytes = size_t{1} << 20;

// Carries the position of the offending node next to the message, so that a wrong value is
// reported with line and column just as a syntax error is.
struct Refusal : std::runtime_error {
    toml::source_position at;
    Refusal(const std::string& what, toml::source_position where) : std::runtime_error(what), at(where) {}
};

double finiteAt(const toml::node& node, const std::string& key) {
    // TOML has inf and nan as valid floats, so the type alone is not enough. An integer converts
    // too: "dropouts_count = 10" reads as 10.0.
    const std::optional<double> value = node.value<double>();
    if (!value || !std::isfinite(*value)) throw Refusal(key + " must be a finite number", node.source().begin);
    return *value;
}

// A tolerance or an interval: a negative one would fail every roll.
double numberAt(const toml::node& node, const std::string& key) {
    const double value = finiteAt(node, key);
    // NaN would slip through this comparison, but finiteAt has already refused it.
    if (value < 0) throw Refusal(key + " must be a finite number of 0 or more", node.source().begin);
    return value;
}

std::string textAt(const toml::table& table, const std::string& key) {
    const toml::node* node = table.get(key);
    // An absent key gives an empty text, which for oxide_batch and coater means "any"; only a
    // present key of another type is refused.
    if (!node) return {};
    if (!node->is_string()) throw Refusal(key + " must be a text", node->source().begin);
    return std::string(*node->value<std::string>());
}

void readVerification(const toml::table& table, AssuranceSettings& settings) {
    for (size_t m = 0; m < MeasurementCount; ++m) {
        const std::string key(toleranceKey(JudgedMeasurements[m]));
        // A key that is absent leaves its tolerance without a value, and that measurement is then
        // not checked. The index m is the position in JudgedMeasurements, so both arrays must keep
        // the same order.
        if (const toml::node* node = table.get(key)) settings.tolerances[m] = numberAt(*node, key);
    }
}

void readCalibration(const toml::table& table, AssuranceSettings& settings) {
    // The keys here are free device names, so the entries are walked rather than looked up.
    // "transport = { address = 4, due = 2027-06-30 }" becomes {"transport", 4, 2027, 6, 30}.
    for (const auto& [name, node] : table) {
        const std::string device(name.str());
        const toml::table* entry = node.as_table();
        const toml::node* due = entry ? entry->get("due") : nullptr;
        const toml::node* address = entry ? entry->get("address") : nullptr;
        // The date must be a bare TOML date; a quoted "2027-06-30" is a string and is refused.
        // Both null checks must stay ahead of the type checks they protect.
        if (!due || !due->is_date() || !address || !address->is_integer())
            throw Refusal("calibration." + device + " must be { address = N, due = YYYY-MM-DD }", node.source().begin);
        const toml::date date = *due->value<toml::date>();
        settings.calibrations.push_back({device, static_cast<int>(*address->value<int64_t>()), date.year,
                                         date.month, date.day});
    }
}

void readReference(const toml::table& table, AssuranceSettings& settings) {
    ReferenceRoll reference;
    reference.oxideBatch = textAt(table, "oxide_batch");
    reference.coater = textAt(table, "coater");
    reference.rollNumber = textAt(table, "roll_number");
    // referenceFor compares the roll number exactly and has no "any" for it, so an entry without
    // one could not name a particular roll.
    if (reference.rollNumber.empty()) throw Refusal("a reference needs its roll_number", table.source().begin);
    if (const toml::node* record = table.get("record"); record && record->is_integer())
        reference.acceptedRecord = *record->value<int64_t>();
    // Figures go through finiteAt and not numberAt, because a measured value may be negative, such
    // as -0.4 dB at 20 kHz.
    if (const toml::table* figures = table.get_as<toml::table>("figures"))
        for (const auto& [name, value] : *figures)
            reference.figures.emplace_back(std::string(name.str()), finiteAt(value, std::string(name.str())));
    settings.references.push_back(std::move(reference));
}

std::string placeText(const toml::source_position& at) {
    return " line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

} // namespace

std::string_view toleranceKey(TestKind measurement) {
    switch (measurement) {
    case TestKind::FrequencyResponse: return "frequency_response_db";
    case TestKind::ThirdHarmonic: return "third_harmonic_percent";
    case TestKind::MaximumOutput: return "maximum_output_db";
    case TestKind::SpectralNoise: return "spectral_noise_db";
    case TestKind::FlutterWow: return "flutter_wow_percent";
    // Dropout leaves the switch for the return below it, which also gives the function a result on
    // its last path.
    case TestKind::Dropout: break;
    }
    return "dropouts_count";
}

// Does not throw for bad syntax or a refused value: both come back as problem text. The sections
// are optional, the version is not.
AssuranceReading parseAssurance(std::string_view text) {
    AssuranceReading reading;
    try {
        const toml::table root = toml::parse(text, std::string_view(AssuranceFileName));
        // A missing version reads as 0 and is refused like a wrong one.
        if (root["version"].value_or(0) != AssuranceFileVersion)
            throw Refusal("version must be " + std::to_string(AssuranceFileVersion), root.source().begin);
        if (const toml::node* interval = root.get("verification_interval_hours"))
            reading.settings.verificationIntervalHours = numberAt(*interval, "verification_interval_hours");
        if (const toml::table* verification = root.get_as<toml::table>("verification"))
            readVerification(*verification, reading.settings);
        if (const toml::table* calibration = root.get_as<toml::table>("calibration"))
            readCalibration(*calibration, reading.settings);
        if (const toml::array* references = root.get_as<toml::array>("reference"))
            for (const toml::node& reference : *references)
                if (const toml::table* table = reference.as_table()) readReference(*table, reading.settings);
    } catch (const toml::parse_error& error) {
        // Drops what was read before the error, since the sections ahead of it may already have
        // filled the settings.
        reading = {};
        reading.problem = AssuranceFileName + placeText(error.source().begin) + ": " + std::string(error.description());
    } catch (const Refusal& refusal) {
        reading = {};
        reading.problem = AssuranceFileName + placeText(refusal.at) + ": " + refusal.what();
    }
    return reading;
}

AssuranceReading readAssuranceFile(const std::filesystem::path& dir) {
    const RegularFileRead read = readWorkingFile((dir / AssuranceFileName).string(), AssuranceFileMaxBytes);
    if (!read.content) {
        AssuranceReading none;
        // A file that is not there is a normal state and gives the defaults without a problem;
        // other read errors are reported.
        if (read.error != ENOENT) none.problem = std::string(AssuranceFileName) + ": " + read.problem;
        return none;
    }
    return parseAssurance(*read.content);
}

// Returns the first match in file order, so an entry that leaves batch or coater empty must stand
// after a narrower one with the same roll number, or it hides it. The pointer leads into settings
// and is valid only while its references stay unchanged.
const ReferenceRoll* referenceFor(const AssuranceSettings& settings, std::string_view oxideBatch,
                                  std::string_view coater, std::string_view rollNumber) {
    for (const ReferenceRoll& reference : settings.references) {
        if (reference.rollNumber != rollNumber) continue;
        if (!reference.oxideBatch.empty() && reference.oxideBatch != oxideBatch) continue;
        if (!reference.coater.empty() && reference.coater != coater) continue;
        return &reference;
    }
    return nullptr;
}

// This text has to pass parseAssurance: its tolerance keys must equal those of toleranceKey, and
// its version AssuranceFileVersion. The calibration and reference entries are commented out, so a
// new station has no references and its verification is not due.
const char* const DefaultAssuranceText = R"(# Measurement assurance of this station (see the README, "Measurement assurance").
version = 1

# The station counts as verified this long after a reference roll passed; then
# every test is marked "station not verified" until the next one passes.
verification_interval_hours = 8

# How far a reference roll's figure may lie from its accepted value, either way,
# in the figure's unit. Tighter than limits.toml on purpose: the reference is one
# known roll, so anything beyond these is the test set, not the tape.
[verification]
frequency_response_db = 0.5    # every frequency response row (limits.toml: 1.0 dB)
third_harmonic_percent = 0.2   # percentage points, every level row
maximum_output_db = 0.5        # the three 1 dB compression numbers (limits.toml: 1.5 dB)
spectral_noise_db = 1.0        # lowest and highest band, signal to noise ratio (limits.toml: 3.0 dB)
flutter_wow_percent = 0.02     # percentage points, every band (limits.toml: at most 0.10 %)
dropouts_count = 10            # every time row and the total

# The last day each instrument's calibration holds, by its GPIB address. The
# main menu names one due within 14 days; after the date every test is marked
# "test set calibration overdue".
[calibration]
# audio_test_set = { address = 28, due = 2027-06-30 }
# transport = { address = 4, due = 2027-06-30 }

# The reference rolls: `qvn-station reference --record=N` appends one from a
# stored test of it, with the figures that test measured as accepted.
# [[reference]]
# roll_number = "REF-1"
# record = 12
# figures = { "fr_20kHz" = -0.4, ... }
)";

} // namespace qvn
