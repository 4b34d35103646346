#pragma once
// The names of every working file, in one place. Stages hand results to each
// other only through these files, so a name spelled twice is a seam waiting to
// break: every reader and writer takes its name from here.
#include "core/test_kind.h"

#include <array>
#include <optional>
#include <string>

namespace qvn::files {

// The shortest length of each measurement seen on this station (instrument/measurement_lengths).
inline constexpr const char* MeasurementLengths = "measurement-lengths.qvn";
// The last automatic test's roll, verdict and time, for the main menu (results/last_test_file).
inline constexpr const char* LastTest = "lasttest.qvn";

// Header files (identification screens).
inline constexpr const char* RollHeader = "frhead.qvn";
inline constexpr const char* SingleFrequencyResponseHeader = "frhd.qvn";
inline constexpr const char* SingleThirdHarmonicHeader = "thdhd.qvn";
inline constexpr const char* SingleSpectralNoiseHeader = "snhd.qvn";
inline constexpr const char* SingleDropoutHeader = "dphd.qvn";

// Captures of the automatic test (instrument replies as received).
inline constexpr const char* FrequencyResponseCapture = "frgrax.qvn";
inline constexpr const char* ThirdHarmonicCapture = "nsgrax.qvn";
inline constexpr const char* MaximumOutputCapture = "mograx.qvn";
inline constexpr const char* SpectralNoiseCapture = "sngrax.qvn";
inline constexpr const char* FlutterWowCapture = "flgrax.qvn";
inline constexpr const char* DropoutCapture = "dpgrax.qvn";

// Reduced files of the automatic test.
inline constexpr const char* CleanedCapture = "graftst.qvn";
inline constexpr const char* NoDataFile = "frnodata.qvn";
inline constexpr const char* FrequencyResponseCurve = "frline.qvn";
inline constexpr const char* FrequencyResponseValues = "frtest.qvn";
inline constexpr const char* ThirdHarmonicCurve = "nsline.qvn";
inline constexpr const char* ThirdHarmonicValues = "nstext.qvn";
inline constexpr const char* MaximumOutputCurve = "mxline.qvn";
inline constexpr const char* MaximumOutputValues = "mxtext.qvn";
inline constexpr const char* SpectralNoiseCurve = "snline.qvn";
inline constexpr const char* SpectralNoiseValues = "sntext.qvn";
inline constexpr const char* FlutterWowCurve = "flline.qvn";
inline constexpr const char* FlutterWowValues = "fltext.qvn";
inline constexpr const char* DropoutCurve = "dpline.qvn";
inline constexpr const char* DropoutValues = "dptext.qvn";

// Working master files of the automatic test (filled from a master set).
inline constexpr const char* MasterFrequencyResponseCurve = "frline2.qvn";
inline constexpr const char* MasterFrequencyResponseValues = "master.qvn";
inline constexpr const char* MasterHeader = "frmhead.qvn";
inline constexpr const char* MasterNoDataFile = "frmnodat.qvn";
inline constexpr const char* MasterThirdHarmonicCurve = "nsline2.qvn";
inline constexpr const char* MasterThirdHarmonicValues = "nsmtext.qvn";
inline constexpr const char* MasterMaximumOutputCurve = "mxline2.qvn";
inline constexpr const char* MasterMaximumOutputValues = "mxmtext.qvn";
inline constexpr const char* MasterSpectralNoiseCurve = "snline2.qvn";
inline constexpr const char* MasterSpectralNoiseValues = "snmtext.qvn";
inline constexpr const char* MasterFlutterWowCurve = "flline2.qvn";
inline constexpr const char* MasterFlutterWowValues = "flmtext.qvn";
inline constexpr const char* MasterDropoutCurve = "dpline2.qvn";
inline constexpr const char* MasterDropoutValues = "dpmtext.qvn";
// Which master set the working master files came from ("NewBase" or "WashBase").
inline constexpr const char* MasterSetInUse = "mastset.qvn";
// The bench the automatic test was measured on (core/test_bench.h), written as the test ends.
inline constexpr const char* TestBenchFile = "frbench.qvn";
// The bench of the last single run of each kind.
inline constexpr const char* SingleFrequencyResponseBench = "frsbench.qvn";
inline constexpr const char* SingleThirdHarmonicBench = "thsbench.qvn";
inline constexpr const char* SingleSpectralNoiseBench = "snsbench.qvn";
inline constexpr const char* SingleDropoutBench = "dpsbench.qvn";

// Single tests: captures and reduced files.
inline constexpr const char* SingleFrequencyResponseCapture = "frsgrax.qvn";
inline constexpr const char* SingleCleanedCapture = "grafstst.qvn";
inline constexpr const char* SingleNoDataFile = "frnd.qvn";
inline constexpr const char* SingleFrequencyResponseCurve = "frmain.qvn";
inline constexpr const char* SingleFrequencyResponseValues = "frdat.qvn";
inline constexpr const char* SingleThirdHarmonicCapture = "thsgrax.qvn";
inline constexpr const char* SingleThirdHarmonicCurve = "thdline.qvn";
inline constexpr const char* SingleThirdHarmonicValues = "thdtext.qvn";
inline constexpr const char* SingleSpectralNoiseCapture = "snsgrax.qvn";
inline constexpr const char* SingleSpectralNoiseCurve = "snsline.qvn";
inline constexpr const char* SingleSpectralNoiseValues = "snstext.qvn";
inline constexpr const char* SingleDropoutCapture = "dpsgrax.qvn";
inline constexpr const char* SingleDropoutCurve = "dpsline.qvn";
inline constexpr const char* SingleDropoutValues = "dpstext.qvn";

// Single tests: the comparison copies kept with key M of the comparison views.
inline constexpr const char* ComparisonFrequencyResponseCurve = "frcomp.qvn";
inline constexpr const char* ComparisonFrequencyResponseValues = "frmast.qvn";
inline constexpr const char* ComparisonFrequencyResponseHeader = "frmhd.qvn";
inline constexpr const char* ComparisonThirdHarmonicCurve = "thdline2.qvn";
inline constexpr const char* ComparisonThirdHarmonicValues = "thdmtext.qvn";
inline constexpr const char* ComparisonThirdHarmonicHeader = "thdmhd.qvn";
inline constexpr const char* ComparisonSpectralNoiseCurve = "snsline2.qvn";
inline constexpr const char* ComparisonSpectralNoiseValues = "snsmtext.qvn";
inline constexpr const char* ComparisonSpectralNoiseHeader = "snsmhd.qvn";
inline constexpr const char* ComparisonDropoutCurve = "dpsline2.qvn";
inline constexpr const char* ComparisonDropoutValues = "dpsmtext.qvn";
inline constexpr const char* ComparisonDropoutHeader = "dpsmhd.qvn";

// The files of one frequency response reduction (automatic or single test).
struct FrequencyResponseFiles {
    const char* capture;
    const char* cleanedCapture;
    const char* noData;
    const char* curve;
    const char* values;
};

inline constexpr FrequencyResponseFiles AutomaticFrequencyResponseFiles{
    FrequencyResponseCapture, CleanedCapture, NoDataFile, FrequencyResponseCurve, FrequencyResponseValues};
inline constexpr FrequencyResponseFiles SingleFrequencyResponseFiles{
    SingleFrequencyResponseCapture, SingleCleanedCapture, SingleNoDataFile, SingleFrequencyResponseCurve,
    SingleFrequencyResponseValues};

// The files of a test kind that can be run singly, and where key M keeps them:
// each comparison file is a copy of the file beside it.
struct SingleTestFiles {
    const char* header;
    const char* capture;
    const char* curve;
    const char* values;
    const char* comparisonCurve;
    const char* comparisonValues;
    const char* comparisonHeader;
    const char* bench; // what the single run was measured on; key M keeps no copy
};

// Frequency response, third harmonic, spectral noise and dropouts; nullopt for
// maximum output and flutter and wow, which have no single test.
std::optional<SingleTestFiles> singleTestFiles(TestKind kind);

} // namespace qvn::files

namespace qvn {

// The two stored reference results; set number k always holds the same kind of file.
enum class MasterSet { NewBase, WashBase };

inline constexpr int MasterSetFileCount = 14;
// Number 4 holds the master roll's no-data list; it comes with the installation
// and is never saved from a test.
inline constexpr int MasterSetNoDataNumber = 4;

// "nb1.qvn".."nb14.qvn" or "wb1.qvn".."wb14.qvn"; number from 1 to 14.
std::string masterSetFileName(MasterSet set, int number);

// One row of the master set mapping, in copy order.
struct MasterSetEntry {
    int number;                // 1..14
    const char* savedFrom;     // the automatic test's file saved as this number; nullptr for number 4
    const char* workingMaster; // the working master file this number is copied onto
};

inline constexpr std::array<MasterSetEntry, MasterSetFileCount> MasterSetMapping{{
    {1, files::FrequencyResponseCurve, files::MasterFrequencyResponseCurve},
    {2, files::FrequencyResponseValues, files::MasterFrequencyResponseValues},
    {3, files::RollHeader, files::MasterHeader},
    {4, nullptr, files::MasterNoDataFile},
    {5, files::ThirdHarmonicCurve, files::MasterThirdHarmonicCurve},
    {6, files::ThirdHarmonicValues, files::MasterThirdHarmonicValues},
    {7, files::MaximumOutputCurve, files::MasterMaximumOutputCurve},
    {8, files::MaximumOutputValues, files::MasterMaximumOutputValues},
    {9, files::SpectralNoiseCurve, files::MasterSpectralNoiseCurve},
    {10, files::SpectralNoiseValues, files::MasterSpectralNoiseValues},
    {11, files::FlutterWowCurve, files::MasterFlutterWowCurve},
    {12, files::FlutterWowValues, files::MasterFlutterWowValues},
    {13, files::DropoutCurve, files::MasterDropoutCurve},
    {14, files::DropoutValues, files::MasterDropoutValues},
}};

} // namespace qvn
