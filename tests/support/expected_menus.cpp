/*
 * Draws the menus a test expects, each on a fresh blank screen and row by row at fixed places. The
 * blanks around the words count too, since text() gives their cells an attribute, and a comparison
 * of attributes sees it.
 */
#include "support/expected_menus.h"

#include "shell/title_box.h"

namespace qvn::test {

ExpectedScreen expectedMasterSetSelection() {
    ExpectedScreen e;
    e.titleBox("          QUORVANE CORPORATION", QuorvaneOwnerNotice);
    e.text(8, 16, 0x0B, "    Select from the following one of    ");
    e.text(9, 16, 0x0B, "    the two masters you wish to use     ");
    e.text(10, 16, 0x0B, "    for comparison in this test:        ");
    // Forty blanks look like an untouched row but carry attribute 0x0B instead of the initial
    // 0x07; row 14 is left untouched.
    e.text(11, 16, 0x0B, std::string(40, ' '));
    e.text(12, 16, 0x0B, "          1. NewBase Master             ");
    e.text(13, 16, 0x0B, std::string(40, ' '));
    e.text(15, 16, 0x0B, "          2. WashBase Master            ");
    return e;
}

ExpectedScreen expectedSelectionMenu() {
    ExpectedScreen e;
    e.titleBox("          QUORVANE CORPORATION", QuorvaneOwnerNotice);
    // The heading has its own attribute, 0x0F, while the choices below use 0x0B.
    e.text(6, 16, 0x0F, "          CHOOSE TEST FROM FOLLOWING           ");
    e.text(8, 16, 0x0B, "          1. Frequency Response Test    ");
    e.text(10, 16, 0x0B, "          2. Third Harmonic Distortion Test ");
    e.text(12, 16, 0x0B, "          3. Sqectral Noise Test        ");
    e.text(14, 16, 0x0B, "          4. Dropout Test               ");
    e.text(16, 16, 0x0B, "          8. Return to Main Menu        ");
    e.text(18, 16, 0x0B, "          0. Help                       ");
    return e;
}

// Has no title box; the kind decides rows 8 and 10, and the rows from 12 down are the same for
// each kind.
ExpectedScreen expectedTestMenu(TestKind kind) {
    ExpectedScreen e;
    switch (kind) {
    case TestKind::FrequencyResponse:
        e.text(8, 16, 0x0B, "          1. Start Frequency Response Test    ");
        e.text(10, 16, 0x0B, "          2. View Current Frequency Response Test Results ");
        break;
    case TestKind::ThirdHarmonic:
        e.text(8, 16, 0x0B, "          1. Start Third Harmonic Distortion Test");
        // One cell longer than the row: its last blank lands at the start of row 11.
        e.text(10, 16, 0x0B, "          2. View Current Third Harmonic Distortion Test Results");
        // The 64 characters above fill columns 16 to 79, so the last blank is drawn by itself and
        // shows only in the attributes.
        e.text(11, 0, 0x0B, " ");
        break;
    case TestKind::SpectralNoise:
        e.text(8, 16, 0x0B, "          1. Start Spectral Noise Test");
        e.text(10, 16, 0x0B, "          2. View Current Spectral Noise Test Results");
        break;
    // Kinds without a case of their own, such as MaximumOutput and FlutterWow, get the dropout
    // menu as well.
    default:
        e.text(8, 16, 0x0B, "          1. Start DropOut Test");
        e.text(10, 16, 0x0B, "          2. View Current DropOut Test Results");
        break;
    }
    e.text(12, 16, 0x0B, "          3. Return To 'Select Test' Menu ");
    e.text(14, 16, 0x0B, "          4. Return To Main Menu  ");
    e.text(16, 16, 0x0B, "          5. Help    ");
    return e;
}

} // namespace qvn::test
