#pragma once
// The operator's identification of a roll: ten fields and the date-time text,
// shared by every identification screen and kept between visits. Each buffer
// is as wide as its field editor: width - 1 characters and a NUL.
#include <array>
#include <cstring>
#include <string>

namespace qvn {

struct RollIdentification {
    std::array<char, 25> dateText{};
    std::array<char, 9> oxideBatch{};
    std::array<char, 9> productType{};
    std::array<char, 4> bias{};
    std::array<char, 3> recordLevel{};
    std::array<char, 12> thickness{};
    std::array<char, 3> viscosity{};
    std::array<char, 4> coater{};
    std::array<char, 5> rollSize{};
    std::array<char, 5> rollNumber{};
    std::array<char, 15> operatorName{};

    void clear() { *this = RollIdentification{}; }

    template <size_t N> static std::string text(const std::array<char, N>& field) {
        return std::string(field.data(), strnlen(field.data(), N));
    }
};

} // namespace qvn
