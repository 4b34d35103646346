/*
 * Builds the identification screen a test expects: title box, screen title, eleven field labels,
 * the date text and three key prompts, drawn on a blank screen. The caller gives the texts that
 * vary and the title's column.
 */
#include "support/expected_identification_screen.h"

namespace qvn::test {

// When asked for s, r or b.
ExpectedScreen expectedIdentificationScreen(std::string_view company, std::string_view notice,
                                            std::string_view title, int titleColumn,
                                            std::string_view dateText) {
    ExpectedScreen e;
    e.titleBox(company, notice);
    e.text(7, titleColumn, 0x0F, title);
    // Each label is padded on the left to 39 characters, so from column 3 the colons line up in
    // column 41.
    const char* labels[] = {
        "Day/Month/Date/Hour/Minute/Second/Year:", "                          Oxide Batch#:",
        "                          Product Type:", "                                  Bias:",
        "                          Record Level:", "                             Thickness:",
        "                             Viscosity:", "                      Coater(Machine#):",
        "                          Size of Roll:", "                                 Roll#:",
        "                              Operator:",
    };
    // Fills rows 9 to 19; the 11 has to match the number of labels.
    for (int i = 0; i < 11; ++i)
        e.text(9 + i, 3, 0x0B, labels[i]);
    // Leaves column 42 blank after the colon of the first label.
    e.text(9, 43, 0x0F, dateText);
    e.text(21, 3, 0x0F, "Press <s> key if screen entries are correct, to start tests.");
    e.text(22, 3, 0x0F, "Press <r> key if screen entries are not correct, to start over.");
    e.text(23, 3, 0x0F, "Press <b> to abandon this test and go back to main menu.");
    return e;
}

} // namespace qvn::test
