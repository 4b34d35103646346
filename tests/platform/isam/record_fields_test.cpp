#include "platform/isam/record_fields.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <array>

namespace qvn {
namespace {

struct FieldCase {
    std::string value;
    std::string stored; // a field of width 5
    std::string loaded;
};

class RecordFieldsTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(RecordFieldsTest, StoresCutAndPaddedAndLoadsWithoutTrailingBlanks) {
    std::array<char, 7> buffer;
    buffer.fill('#');
    stchar(GetParam().value, std::span<char>(buffer).subspan(1, 5));
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), "#" + GetParam().stored + "#") << "no byte outside the field";
    EXPECT_EQ(ldchar(std::span<const char>(buffer).subspan(1, 5)), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Fields, RecordFieldsTest,
                         ::testing::Values(FieldCase{"", "     ", ""}, FieldCase{"K12", "K12  ", "K12"},
                                           FieldCase{"ABCDE", "ABCDE", "ABCDE"},
                                           FieldCase{"ABCDEFGH", "ABCDE", "ABCDE"},
                                           FieldCase{" K 2 ", " K 2 ", " K 2"}), [](const auto& info) { return test::numberedCaseName(info.index, info.param.value); });

} // namespace
} // namespace qvn
