#pragma once
// Names for the cases of parameterised tables, so ctest lists the same readable
// names on every build instead of the bytes of the case struct.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace qvn::test {

// Letters and digits stay; every run of other characters becomes one underscore.
inline std::string readableCaseName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "Empty" : name;
}

// For tables whose cases carry a `name`.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return readableCaseName(info.param.name);
    }
};

// For tables named by their content, which may read alike once cleaned: the row number keeps them apart.
inline std::string numberedCaseName(size_t index, std::string_view text) {
    return "Row" + std::to_string(index) + "_" + readableCaseName(text);
}

} // namespace qvn::test
