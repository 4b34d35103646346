/*
 * Reads the TOML limits text into a LimitsBook and picks the limits for a test from it.
 * parseLimits parses the text, then readSet fills each master set through readMeasurements, where
 * a TableReader per table checks values and remembers which keys were asked for. A bad value is
 * thrown as BadValue from any depth and caught in parseLimits, so a reading holds either a whole
 * book or one problem, never a half-filled book. Unknown keys only add warnings.
 */
#include "verdict/limits_file.h"

#include "results/working_file_io.h"

#include <toml++/toml.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

namespace qvn {

namespace {

// A known key with a value it cannot take: the file is wrong, not just unusual.
struct BadValue {
    // Copied rather than referenced, because the parsed tree is destroyed while the exception
    // unwinds, before the handler reads the place.
    toml::source_region where;
    std::string description;
};

int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// Reads one TOML table whose keys are known in advance. Ask for every expected key first and call
// reportUnknown last, since it warns of whatever was not asked for. An absent key leaves its
// target untouched, which is what lets a product type keep the base value.
class TableReader {
public:
    TableReader(const toml::table& table, std::string path, std::vector<std::string>& warnings)
        : table_(table), path_(std::move(path)), warnings_(warnings) {}

    // A tolerance or frequency: finite and never below 0, or a limit could
    // never fail (nan, inf) or always fail (a negative allowance).
    void amount(std::string_view key, std::optional<double>& into) {
        const toml::node* node = find(key);
        if (!node) return;
        const double v = numberAt(*node, key);
        if (!std::isfinite(v) || v < 0)
            throw BadValue{node->source(), name(key) + " must be a finite number of 0 or more, not " + numberText(v)};
        into = v;
    }
    // A count of events: a whole number of 0 or more.
    void count(std::string_view key, std::optional<double>& into) {
        const toml::node* node = find(key);
        if (!node) return;
        const double v = numberAt(*node, key);
        // Comparing with the floor catches fractions: 30.0 equals its floor and passes, 30.5 does
        // not.
        if (!std::isfinite(v) || v < 0 || v != std::floor(v))
            throw BadValue{node->source(), name(key) + " must be a whole number of 0 or more, not " + numberText(v)};
        into = v;
    }
    void bands(std::string_view key, std::vector<FrequencyBand>& into) {
        const toml::node* node = find(key);
        if (!node) return;
        const toml::array* array = node->as_array();
        if (!array) throw BadValue{node->source(), path_ + "." + std::string(key) + " must be a list of bands"};
        // No band judges no row, and a measurement judged by nothing would read PASS.
        if (array->empty()) throw BadValue{node->source(), name(key) + " must hold at least one band"};
        // Bands are replaced as a whole list, not merged: a product type that gives one band drops
        // all the base's bands.
        into.clear();
        for (const toml::node& item : *array) {
            const toml::table* band = item.as_table();
            if (!band) throw BadValue{item.source(), path_ + "." + std::string(key) + " holds a band that is not a table"};
            // Each band gets its own reader, so its unknown keys are reported too. The bands share
            // one path; the line number in the message tells them apart.
            TableReader reader(*band, path_ + "." + std::string(key), warnings_);
            std::optional<double> from, to, deviation;
            reader.amount("from_hz", from);
            reader.amount("to_hz", to);
            reader.amount("deviation_db", deviation);
            reader.reportUnknown();
            if (!from || !to || !deviation)
                throw BadValue{item.source(), "a band of " + path_ + " needs from_hz, to_hz and deviation_db"};
            // Such a band holds no row, so its rows would go unjudged.
            if (*from > *to)
                throw BadValue{item.source(), "a band of " + path_ + " has from_hz above to_hz"};
            // Equal ends are accepted: a band from 1000 to 1000 still holds a row at exactly 1000
            // Hz.
            into.push_back({*from, *to, *deviation});
        }
    }
    void reportUnknown() {
        for (const auto& [key, node] : table_) {
            bool known = false;
            for (const std::string& k : known_) known = known || k == key.str();
            if (!known)
                warnings_.push_back("line " + std::to_string(lineOf(node)) + ": unknown key " + path_ + "." +
                                    std::string(key.str()) + " passed over");
        }
    }

private:
    const toml::node* find(std::string_view key) {
        // Recorded even when the key is absent. A lookup that bypassed find would have its key
        // reported as unknown.
        known_.emplace_back(key);
        return table_.get(key);
    }
    std::string name(std::string_view key) const { return path_ + "." + std::string(key); }
    double numberAt(const toml::node& node, std::string_view key) const {
        // Integers convert as well, so a limit may be written 6 or 6.0; a quoted number is
        // refused.
        if (auto v = node.value<double>()) return *v;
        throw BadValue{node.source(), name(key) + " must be a number"};
    }
    // The shortest text that reads back as the number: 30.0000001 is not shown as 30.
    static std::string numberText(double v) {
        // to_chars writes no terminating zero, so the string is cut at the returned end; 32
        // characters are enough for the shortest form of any double.
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
    }

    const toml::table& table_;
    std::string path_;
    std::vector<std::string>& warnings_;
    std::vector<std::string> known_;
};

// Creates the block on first use and otherwise returns the existing one, so a product type's keys
// land on the copied base values instead of an empty block.
template <typename Block>
Block& blockOf(std::optional<Block>& block) {
    if (!block) block.emplace();
    return *block;
}

// The measurement tables of one set (or product type), each key over what `limits` already holds.
void readMeasurements(const toml::table& table, const std::string& path, Limits& limits,
                      std::vector<std::string>& warnings, const std::vector<std::string_view>& others) {
    using Reader = std::function<void(TableReader&)>;
    // Ties each measurement's TOML name to the keys its table may hold. The lambdas capture limits
    // by reference and run only within this call. A new measurement needs an entry here, or its
    // table is passed over as unknown.
    const std::vector<std::pair<std::string_view, Reader>> measurements{
        {"frequency_response", [&](TableReader& r) { r.bands("bands", blockOf(limits.frequencyResponse).bands); }},
        {"third_harmonic",
         [&](TableReader& r) {
             auto& b = blockOf(limits.thirdHarmonic);
             r.amount("above_master_db", b.aboveMasterDb);
             r.amount("above_master_percent", b.aboveMasterPercent);
             r.amount("maximum_percent", b.maximumPercent);
         }},
        {"maximum_output", [&](TableReader& r) { r.amount("below_master_db", blockOf(limits.maximumOutput).belowMasterDb); }},
        {"spectral_noise",
         [&](TableReader& r) {
             auto& b = blockOf(limits.spectralNoise);
             r.amount("ratio_below_master_db", b.ratioBelowMasterDb);
             r.amount("highest_above_master_db", b.highestAboveMasterDb);
         }},
        {"flutter_wow",
         [&](TableReader& r) {
             auto& b = blockOf(limits.flutterWow);
             r.amount("flutter_maximum_percent", b.flutterMaximumPercent);
             r.amount("wow_maximum_percent", b.wowMaximumPercent);
         }},
        {"dropouts",
         [&](TableReader& r) {
             auto& b = blockOf(limits.dropouts);
             r.count("per_time_maximum_count", b.perTimeMaximumCount);
             r.count("total_maximum_count", b.totalMaximumCount);
         }},
    };
    // Goes over the keys of the file rather than the list of measurements, so that a misspelt
    // table name is noticed.
    for (const auto& [key, node] : table) {
        const std::string name(key.str());
        const std::string keyPath = path + "." + name;
        bool known = false;
        for (const auto& [measurement, read] : measurements) {
            if (measurement != name) continue;
            known = true;
            const toml::table* block = node.as_table();
            if (!block) throw BadValue{node.source(), keyPath + " must be a table"};
            TableReader reader(*block, keyPath, warnings);
            read(reader);
            reader.reportUnknown();
        }
        // Names the caller handles itself, such as product_type in a set, raise no warning. For a
        // product type the list is empty, so a product_type nested inside it is reported.
        for (std::string_view other : others) known = known || other == name;
        if (!known) warnings.push_back("line " + std::to_string(lineOf(node)) + ": unknown key " + keyPath + " passed over");
    }
}

constexpr std::string_view ProductTypesKey = "product_type";

void readSet(const toml::table& root, std::string_view name, SetLimits& set, std::vector<std::string>& warnings) {
    const toml::node* node = root.get(name);
    // An absent set is no error: its blocks stay empty and its measurements are not judged.
    if (!node) return;
    const toml::table* table = node->as_table();
    if (!table) throw BadValue{node->source(), std::string(name) + " must be a table"};
    // The base has to be complete before the product types are read, because each of them starts
    // as a copy of it.
    readMeasurements(*table, std::string(name), set.base, warnings, {ProductTypesKey});
    const toml::node* types = table->get(ProductTypesKey);
    if (!types) return;
    if (!types->as_table()) throw BadValue{types->source(), std::string(name) + ".product_type must be a table"};
    for (const auto& [type, override] : *types->as_table()) {
        const std::string path = std::string(name) + ".product_type." + std::string(type.str());
        if (!override.as_table()) throw BadValue{override.source(), path + " must be a table"};
        // With a base of above_master_db 6.0 and maximum_percent 10.0, a type that gives only
        // maximum_percent = 8.0 ends up with 6.0 and 8.0.
        Limits limits = set.base;
        readMeasurements(*override.as_table(), path, limits, warnings, {});
        set.productTypes.emplace(std::string(type.str()), std::move(limits));
    }
}

} // namespace

LimitsReading parseLimits(std::string_view text) {
    try {
        const toml::table root = toml::parse(text, std::string_view(LimitsFileName));
        LimitsBook book;
        // Taken over the raw text, so editing a comment or a space also changes the hash.
        book.hash = limitsHash(text);
        if (const toml::node* version = root.get("version")) {
            // A file without a version is accepted. The check comes before the sets, so a file of
            // another version is refused for its version and not for some value inside it.
            const auto v = version->value<int64_t>();
            if (!v || *v != LimitsFileVersion)
                throw BadValue{version->source(), "version " + std::to_string(LimitsFileVersion) + " is the one this station reads"};
        }
        readSet(root, "NewBase", book.newBase, book.warnings);
        readSet(root, "WashBase", book.washBase, book.warnings);
        // The sets report their own inner keys; this catches strays at the top level, such as a
        // misspelt set name.
        for (const auto& [key, node] : root)
            if (key.str() != "version" && key.str() != "NewBase" && key.str() != "WashBase")
                book.warnings.push_back("line " + std::to_string(lineOf(node)) + ": unknown key " +
                                        std::string(key.str()) + " passed over");
        return {std::move(book), std::nullopt};
    } catch (const toml::parse_error& error) {
        // Syntax errors, duplicate keys included, come from the parser with their own position.
        return {std::nullopt, LimitsProblem{static_cast<int>(error.source().begin.line),
                                            static_cast<int>(error.source().begin.column),
                                            std::string(error.description())}};
    } catch (const BadValue& bad) {
        return {std::nullopt, LimitsProblem{static_cast<int>(bad.where.begin.line),
                                            static_cast<int>(bad.where.begin.column), bad.description}};
    }
}

LimitsReading readLimitsFile(const std::string& name) {
    const RegularFileRead read = readWorkingFile(name, LimitsFileMaxBytes);
    if (!read.content)
        return {std::nullopt, LimitsProblem{0, 0, read.error == ENOENT ? "cannot be read" : "cannot be read: " + read.problem}};
    return parseLimits(*read.content);
}

const Limits& limitsFor(const LimitsBook& book, MasterSet set, std::string_view productType) {
    const SetLimits& limits = set == MasterSet::WashBase ? book.washBase : book.newBase;
    // Product types match exactly, case included; the map's transparent comparison takes the
    // string_view without building a string. An entry is already merged with the base, so it is
    // returned alone.
    const auto own = limits.productTypes.find(productType);
    return own != limits.productTypes.end() ? own->second : limits.base;
}

std::string problemText(const LimitsProblem& problem, const std::string& name) {
    if (problem.line <= 0) return name + ": " + problem.description;
    return name + " line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) + ": " +
           problem.description;
}

// FNV-1a, 64 bits wide: each byte is xored in and the hash then multiplied, with overflow wrapping
// modulo 2^64 as unsigned arithmetic defines. Changing the steps or constants would break
// comparison with hashes already stored.
std::string limitsHash(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    // unsigned char keeps bytes from 0x80 up positive; a signed char would spread its sign into
    // the upper bits and make the hash depend on the platform.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Room for sixteen digits and the terminator; zero padding keeps each hash the same length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("fnv1a64:") + hex;
}

} // namespace qvn
