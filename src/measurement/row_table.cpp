/*
 * Holds the fixed layout of the six measurements' tables: the rows with their labels and positions
 * on the scale, the units, and the derived figures with their export columns. Readers get a table
 * by its kind or walk all six. Position is what ties everything together: a table's row count
 * decides how many rows readRollResults asks for, and row r of the readings is shown under label
 * r. Adding, removing or moving a row therefore changes what every later reading is taken to mean.
 * The data is constant, so there is no order of calls to keep.
 */
#include "measurement/row_table.h"

#include <array>

namespace qvn {

namespace {

// clang-format off
constexpr std::array<TableRow, 16> FrequencyResponseRows{{
    {"20kHz", "@20kHz", 20000},    {"16.5kHz", "@16.5kHz", 16500}, {"14.5kHz", "@14.5kHz", 14500},
    {"12kHz", "@12kHz", 12000},    {"10kHz", "@10kHz", 10000},     {"8.3kHz", "@8.3kHz", 8300},
    {"6.5kHz", "@6.5kHz", 6500},   {"4kHz", "@4kHz", 4000},        {"2kHz", "@2kHz", 2000},
    {"1kHz", "@1kHz", 1000},       {"500Hz", "@500Hz", 500},       {"250Hz", "@250Hz", 250},
    {"120Hz", "@120Hz", 120},      {"65Hz", "@65Hz", 65},          {"50Hz", "@50Hz", 50},
    {"40Hz", "@40Hz", 40},
}};

// Row r stands for 20 - r dB, down to -10 dB in the last of 31 rows. The flux in the text is 185
// nWb/m at 0 dB, times 10^(dB/20), and rounded: +6 dB gives 185 * 1.995 = 369. The text is written
// out by hand, so a changed level needs its flux changed too. The leading "@" appears in this
// table and the frequency response's, not in the other four.
constexpr std::array<TableRow, 31> ThirdHarmonicRows{{
    {"+20.0dB", "@+20.0dB or 1850nWb/m", 20}, {"+19.0dB", "@+19.0dB or 1649nWb/m", 19},
    {"+18.0dB", "@+18.0dB or 1470nWb/m", 18}, {"+17.0dB", "@+17.0dB or 1310nWb/m", 17},
    {"+16.0dB", "@+16.0dB or 1167nWb/m", 16}, {"+15.0dB", "@+15.0dB or 1040nWb/m", 15},
    {"+14.0dB", "@+14.0dB or 927nWb/m", 14},  {"+13.0dB", "@+13.0dB or 826nWb/m", 13},
    {"+12.0dB", "@+12.0dB or 736nWb/m", 12},  {"+11.0dB", "@+11.0dB or 656nWb/m", 11},
    {"+10.0dB", "@+10.0dB or 585nWb/m", 10},  {"+9.0dB", "@+9.0dB or 521nWb/m", 9},
    {"+8.0dB", "@+8.0dB or 465nWb/m", 8},     {"+7.0dB", "@+7.0dB or 414nWb/m", 7},
    {"+6.0dB", "@+6.0dB or 369nWb/m", 6},     {"+5.0dB", "@+5.0dB or 329nWb/m", 5},
    {"+4.0dB", "@+4.0dB or 293nWb/m", 4},     {"+3.0dB", "@+3.0dB or 261nWb/m", 3},
    {"+2.0dB", "@+2.0dB or 233nWb/m", 2},     {"+1.0dB", "@+1.0dB or 208nWb/m", 1},
    {"+0.0dB", "@+0.0dB or 185nWb/m", 0},     {"-1.0dB", "@-1.0dB or 165nWb/m", -1},
    {"-2.0dB", "@-2.0dB or 147nWb/m", -2},    {"-3.0dB", "@-3.0dB or 131nWb/m", -3},
    {"-4.0dB", "@-4.0dB or 117nWb/m", -4},    {"-5.0dB", "@-5.0dB or 104nWb/m", -5},
    {"-6.0dB", "@-6.0dB or 93nWb/m", -6},     {"-7.0dB", "@-7.0dB or 83nWb/m", -7},
    {"-8.0dB", "@-8.0dB or 74nWb/m", -8},     {"-9.0dB", "@-9.0dB or 66nWb/m", -9},
    {"-10.0dB", "@-10.0dB or 59nWb/m", -10},
}};

// "+17dB" has no ".0", unlike "+18.0dB" above it, as the screen has always shown.
constexpr std::array<TableRow, 21> MaximumOutputRows{{
    {"+20.0dB", "+20.0dB", 20}, {"+19.0dB", "+19.0dB", 19}, {"+18.0dB", "+18.0dB", 18}, {"+17dB", "+17dB", 17},
    {"+16dB", "+16dB", 16},     {"+15dB", "+15dB", 15},     {"+14dB", "+14dB", 14},     {"+13dB", "+13dB", 13},
    {"+12dB", "+12dB", 12},     {"+11dB", "+11dB", 11},     {"+10dB", "+10dB", 10},     {"+9dB", "+9dB", 9},
    {"+8dB", "+8dB", 8},        {"+7dB", "+7dB", 7},        {"+6dB", "+6dB", 6},        {"+5dB", "+5dB", 5},
    {"+4dB", "+4dB", 4},        {"+3dB", "+3dB", 3},        {"+2dB", "+2dB", 2},        {"+1dB", "+1dB", 1},
    {"+0dB", "+0dB", 0},
}};

// The averages of lines 1-7, 8-14 and 15-21.
constexpr std::array<FigureRow, CompressionGroups> CompressionFigures{{
    {"1 dB compression 10,000Hz", "mo_compression_10000Hz", "dBm"},
    {"1 dB compression 1,000Hz", "mo_compression_1000Hz", "dBm"},
    {"1 dB compression 100Hz", "mo_compression_100Hz", "dBm"},
}};

// Third-octave bands, ten to the decade, from 20 kHz down to 20 Hz. noiseFigures runs over all of
// them, so the number of rows enters the signal to noise ratio: with each band at -64 dB, 31 rows
// give 1230 / sqrt(248) = 78.1, while 30 rows would give 79.4.
constexpr std::array<TableRow, 31> SpectralNoiseRows{{
    {"20.0kHz", "20.0kHz", 20000}, {"16.0kHz", "16.0kHz", 16000}, {"12.5kHz", "12.5kHz", 12500},
    {"10.0kHz", "10.0kHz", 10000}, {"8.00kHz", "8.00kHz", 8000},  {"6.30kHz", "6.30kHz", 6300},
    {"5.00kHz", "5.00kHz", 5000},  {"4.00kHz", "4.00kHz", 4000},  {"3.15kHz", "3.15kHz", 3150},
    {"2.50kHz", "2.50kHz", 2500},  {"2.00kHz", "2.00kHz", 2000},  {"1.60kHz", "1.60kHz", 1600},
    {"1.25kHz", "1.25kHz", 1250},  {"1.00kHz", "1.00kHz", 1000},  {"800Hz", "800Hz", 800},
    {"630Hz", "630Hz", 630},       {"500Hz", "500Hz", 500},       {"400Hz", "400Hz", 400},
    {"315Hz", "315Hz", 315},       {"250Hz", "250Hz", 250},       {"200Hz", "200Hz", 200},
    {"160Hz", "160Hz", 160},       {"125Hz", "125Hz", 125},       {"100Hz", "100Hz", 100},
    {"80.0Hz", "80.0Hz", 80},      {"63.0Hz", "63.0Hz", 63},      {"50.0Hz", "50.0Hz", 50},
    {"40.0Hz", "40.0Hz", 40},      {"31.5Hz", "31.5Hz", 31.5},    {"25.0Hz", "25.0Hz", 25},
    {"20.0Hz", "20.0Hz", 20},
}};

// The order must match HighestNoiseFigure, NoiseRatioFigure and LowestNoiseFigure: derivedFigures
// stores the values by these indexes and the export looks up the label and column by the same
// ones. The export's own column order, lowest first, is set in key_figures.cpp and not here.
constexpr std::array<FigureRow, 3> NoiseFigures{{
    {"highest noise", "sn_highest", "dB"},
    {"signal to noise ratio", "sn_ratio", "dB"},
    {"lowest noise", "sn_lowest", "dB"},
}};

// Third-octave bands again, 27 of them from 200 Hz down to 0.5 Hz. Labels keep three significant
// digits, so "0.800Hz" stands beside the plain number 0.8.
constexpr std::array<TableRow, 27> FlutterWowRows{{
    {"200Hz", "200Hz", 200},     {"160Hz", "160Hz", 160},     {"125Hz", "125Hz", 125},
    {"100Hz", "100Hz", 100},     {"80.0Hz", "80.0Hz", 80},    {"63.0Hz", "63.0Hz", 63},
    {"50.0Hz", "50.0Hz", 50},    {"40.0Hz", "40.0Hz", 40},    {"31.5Hz", "31.5Hz", 31.5},
    {"25.0Hz", "25.0Hz", 25},    {"20.0Hz", "20.0Hz", 20},    {"16.0Hz", "16.0Hz", 16},
    {"12.5Hz", "12.5Hz", 12.5},  {"10.0Hz", "10.0Hz", 10},    {"8.00Hz", "8.00Hz", 8},
    {"6.30Hz", "6.30Hz", 6.3},   {"5.00Hz", "5.00Hz", 5},     {"4.00Hz", "4.00Hz", 4},
    {"3.15Hz", "3.15Hz", 3.15},  {"2.50Hz", "2.50Hz", 2.5},   {"2.00Hz", "2.00Hz", 2},
    {"1.60Hz", "1.60Hz", 1.6},   {"1.25Hz", "1.25Hz", 1.25},  {"1.00Hz", "1.00Hz", 1},
    {"0.800Hz", "0.800Hz", 0.8}, {"0.630Hz", "0.630Hz", 0.63}, {"0.500Hz", "0.500Hz", 0.5},
}};

constexpr std::array<TableRow, 11> DropoutRows{{
    {"220Sec", "220Sec or 330Ft", 220}, {"200Sec", "200Sec or 300Ft", 200}, {"180Sec", "180Sec or 270Ft", 180},
    {"160Sec", "160Sec or 240Ft", 160}, {"140Sec", "140Sec or 210Ft", 140}, {"120Sec", "120Sec or 180Ft", 120},
    {"100Sec", "100Sec or 150Ft", 100}, {"80Sec", "80Sec or 120Ft", 80},    {"60Sec", "60Sec or 90Ft", 60},
    {"40Sec", "40Sec or 60Ft", 40},     {"20Sec", "20Sec or 30Ft", 20},
}};

// One figure, so DropoutTotalFigure has to be index 0, the only place derivedFigures fills for
// dropouts. The innermost braces make the FigureRow, the outer two the array around it.
constexpr std::array<FigureRow, 1> DropoutFigures{{{"all times", "dp_total", "dropouts"}}};
// clang-format on

const std::array<RowTable, 6> Tables{{
    {TestKind::FrequencyResponse, "frequency response", "fr", "dB", "Hz", FrequencyResponseRows, {}},
    {TestKind::ThirdHarmonic, "third harmonic", "thd", "%", "dB", ThirdHarmonicRows, {}},
    {TestKind::MaximumOutput, "maximum output", "mo", "dBm", "dB", MaximumOutputRows, CompressionFigures},
    {TestKind::SpectralNoise, "spectral noise", "sn", "dB", "Hz", SpectralNoiseRows, NoiseFigures},
    {TestKind::FlutterWow, "flutter and wow", "fw", "%", "Hz", FlutterWowRows, {}},
    {TestKind::Dropout, "dropouts", "dp", "dropouts", "s", DropoutRows, DropoutFigures},
}};

} // namespace

// The kind's number is used as the index without a check, so Tables must list the measurements in
// the order of TestKind. The reference stays valid for the program's life.
const RowTable& rowTable(TestKind measurement) { return Tables[static_cast<size_t>(measurement)]; }

// The tables come in the order of TestKind. rowColumns in key_figures.cpp relies on that, as it
// collects names in this order and looks them up by kind, while readRollResults takes the kind
// from each table's measurement.
std::span<const RowTable> rowTables() { return Tables; }

} // namespace qvn
