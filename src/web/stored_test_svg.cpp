/*
 * Draws the chart screens of a stored test as SVG documents held in strings. Each screen passes
 * through the shared chart code into a sink that blanks the station's key hints and hands the
 * drawing on to the report's page sink, while cairo streams the output into the string. One
 * display and one set of chart points serve the whole sequence, so the screens depend on being
 * drawn in order. A surface that fails throws, so a caller gets the full set or nothing.
 */
#include "web/stored_test_svg.h"

#include "charts/draw_comparison_chart.h"
#include "charts/sequence_screens.h"
#include "export/chart_page.h"
#include "export/charted_test.h"
#include "measurement/row_table.h"

#include <cairo-svg.h>
#include <cairo.h>

namespace qvn {

namespace {

constexpr double ScreenWidth = 640, ScreenHeight = 480;
// Below the screen: a line naming the axes' units.
constexpr double UnitsHeight = 22;

// What the station's screens say of its keys; a browser has none of them.
constexpr std::string_view KeyHints[] = {"P=print C=cnt", "N=New W=Wash", "M=Make Comparison"};

// The report's drawing, each text without its key hints.
class BrowserChartSink final : public ChartDrawingSink {
public:
    explicit BrowserChartSink(cairo_t* cr) : page_(cr) {}
    void chart(const ChartPalette& palette, const ChartEnvironment& env, const ChartData& data) override {
        // The data is const and belongs to the caller, so the legends are changed in a copy.
        ChartData shown = data;
        for (auto& series : shown.series) series.legend = withoutKeyHints(series.legend);
        page_.chart(palette, env, shown);
    }
    void label(int x, int y, std::string_view text, uint8_t colour) override {
        page_.label(x, y, withoutKeyHints(text), colour);
    }
    void pixel(int x, int y, uint8_t colour) override { page_.pixel(x, y, colour); }

private:
    ChartPageSink page_;
};

// Stream callback for cairo. `out` is the string given at surface creation, which must outlive the
// surface's finish.
cairo_status_t appendTo(void* out, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string unitsLine(TestKind measurement) {
    const RowTable& table = rowTable(measurement);
    return "x axis: " + std::string(table.stimulusUnit) + "    y axis: " + std::string(table.unit);
}

} // namespace

std::string withoutKeyHints(std::string_view text) {
    // A hint is overwritten with as many blanks, not cut out, so the text keeps its length and
    // whatever follows keeps its column: the 12 characters of "N=New W=Wash" become 12 blanks.
    std::string out(text);
    for (std::string_view hint : KeyHints)
        for (size_t at = out.find(hint); at != std::string::npos; at = out.find(hint, at))
            out.replace(at, hint.size(), hint.size(), ' ');
    return out;
}

std::vector<std::string> drawStoredTestSvgCharts(const StoredTest& test, const std::filesystem::path& stationDir) {
    const RollTest charted = chartedTest(test, stationDir);
    Display display;
    ChartPointsByTitle points;
    std::vector<std::string> svgs;
    // In order: a screen may draw over the one before it, as at the station.
    for (const ChartDescription& screen : chartSequenceScreens()) {
        std::string svg;
        cairo_surface_t* surface = cairo_svg_surface_create_for_stream(appendTo, &svg, ScreenWidth, ScreenHeight + UnitsHeight);
        cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
        // A screen pixel a CSS pixel, as the screen picture beside it.
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        BrowserChartSink sink(cr);
        drawComparisonChart(display, points, screen, charted, &test.verdict().of(screen.measurement), &sink);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 12);
        // The baseline is at 495, inside the strip from 480 to 502 that the surface has below the
        // screen.
        cairo_move_to(cr, 8, ScreenHeight + 15);
        cairo_show_text(cr, unitsLine(screen.measurement).c_str());
        cairo_destroy(cr);
        // Finishing writes the rest of the document through appendTo, so the status is read and
        // the string moved only after it.
        cairo_surface_finish(surface);
        // Read before the surface is destroyed; the throw waits until after, so a failure does not
        // leak the surface.
        const bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        if (!drawn) throw std::runtime_error("cannot draw a chart as SVG");
        svgs.push_back(std::move(svg));
    }
    return svgs;
}

} // namespace qvn
