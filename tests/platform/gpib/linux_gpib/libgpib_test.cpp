#include "platform/gpib/linux_gpib/libgpib.h"

#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn::ni488 {
namespace {

TEST(Libgpib, MissingLibraryIsNoLibrary) { EXPECT_EQ(Libgpib::load("/nonexistent/libgpib.so.0"), nullptr); }

TEST(Libgpib, LibraryWithoutTheCallsSaysWhichIsMissing) {
    try {
        // The maths library opens normally but has no GPIB calls, so the load gets as far as
        // looking up ibdev.
        Libgpib::load("libm.so.6");
        FAIL() << "a library without ibdev was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "the linux-gpib library libm.so.6 has no ibdev");
    }
}

TEST(Libgpib, StandInLibraryLoadsWithEveryCallAndItsThreadState) {
    auto library = Libgpib::load(QVN_FAKE_LIBGPIB);
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library->ibsic(1) & ERR, 0); // no board 1 there
    // The status word only flags the failure; error() gives the reason and is read before another
    // call can replace it.
    EXPECT_EQ(library->error(), ENEB);
    EXPECT_EQ(library->count(), 0);
}

struct ErrorCase {
    const char* name;
    int code;
    const char* text;
    // GoogleTest finds this by argument lookup; without it a failure would print the struct's raw
    // bytes.
    friend void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }
};

class Ni488Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Ni488Errors, NamedForTheOperatorAndFoundByName) {
    EXPECT_EQ(errorText(GetParam().code), GetParam().text);
    if (std::string(GetParam().name) != "Undocumented") {
        // The names have four letters, so the first four characters of "EDVR (a system call
        // failed)" are the name to look up.
        EXPECT_EQ(errorNamed(std::string(GetParam().text).substr(0, 4)), GetParam().code);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, Ni488Errors,
                         ::testing::Values(ErrorCase{"SystemCall", EDVR, "EDVR (a system call failed)"},
                                           ErrorCase{"NoListener", ENOL, "ENOL (no listeners on the bus)"},
                                           ErrorCase{"Aborted", EABO, "EABO (I/O aborted, time-out)"},
                                           ErrorCase{"CommandByte", EBUS, "EBUS (a command byte was not accepted)"},
                                           ErrorCase{"Dma", EDMA, "EDMA (DMA error)"},
                                           ErrorCase{"Undocumented", 99, "error 99"}),
                         test::CaseName{});

// Every code of the library's gpib_user.h, so that no failure reaches the operator as a bare number.
TEST(Ni488Errors, EveryCodeTheLibraryDefinesHasAName) {
    for (int code : {EDVR, ECIC, ENOL, EADR, EARG, ESAC, EABO, ENEB, EDMA, EOIP, ECAP, EFSO, EBUS, ESTB, ESRQ, ECNF, ETAB})
        EXPECT_NE(errorText(code).rfind("error ", 0), 0u) << code;
    // The loop above would pass with any values; these literals pin the numbers, gaps such as 9
    // and 13 included.
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16, 17, 20}),
              std::vector<int>({EDVR, ECIC, ENOL, EADR, EARG, ESAC, EABO, ENEB, EDMA, EOIP, ECAP, EFSO, EBUS, ESTB,
                                ESRQ, ECNF, ETAB}));
}

TEST(Ni488Errors, OtherNamesAreNoCode) {
    // The answer is an empty optional because 0 is itself a code, EDVR.
    EXPECT_EQ(errorNamed("EFOO"), std::nullopt);
    EXPECT_EQ(errorNamed(""), std::nullopt);
}

} // namespace
} // namespace qvn::ni488
