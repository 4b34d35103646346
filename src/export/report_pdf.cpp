/*
 * Draws a stored test's certificate and chart screens into one PDF held in memory, then hands the
 * bytes to the output file. Cairo delivers them piece by piece through appendTo. The certificate
 * comes first, on the upright page the surface is created with; drawCharts then turns the page for
 * each screen.
 */
#include "export/report_pdf.h"

#include "charts/draw_comparison_chart.h"
#include "charts/key_hints.h"
#include "charts/sequence_screens.h"
#include "export/certificate_page.h"
#include "export/chart_page.h"
#include "export/charted_test.h"
#include "platform/files/output_file.h"
#include "verdict/judge_test.h"
#include "verdict/limits_file.h"

#include <cairo-pdf.h>
#include <cairo.h>

namespace qvn {

namespace {

// The chart pages lie across A4 and the screen fills them but for a narrow margin.
constexpr double ChartMargin = 20;
// The size the chart code draws in; drawCharts scales it to the page.
constexpr double ScreenWidth = 640, ScreenHeight = 480;

// The station's limits file is only taken for the limits a test was judged by when it is that same file.
JudgedLimits judgedLimits(const StoredTest& test, const std::filesystem::path& stationDir) {
    // A test without a limits hash gets neither limits nor a note.
    const std::string& hash = test.verdict().limitsHash;
    if (hash.empty()) return {};
    // A file that cannot be read is treated like one whose hash differs: no limits are returned,
    // only the note.
    const LimitsReading reading = readLimitsFile((stationDir / LimitsFileName).string());
    if (!reading.book || reading.book->hash != hash)
        return {std::nullopt, "the station's limits file has changed since: only failing rows say what was allowed"};
    return {limitsOf(*reading.book, test.value), "the station's limits file, as judged"};
}

// Called by cairo any number of times, each call with the next piece of the file; pdf is the
// string given when the surface was created.
cairo_status_t appendTo(void* pdf, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(pdf)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void drawCharts(cairo_surface_t* surface, cairo_t* cr, const StoredTest& test, const std::filesystem::path& stationDir) {
    const RollTest charted = chartedTest(test, stationDir);
    Display display;
    // Declared outside the loop, so the display and the points are handed on from one screen to
    // the next.
    ChartPointsByTitle points;
    const auto screens = chartSequenceScreens();
    // Width and height change places to lay the page across. On A4, about 842 by 595 points, the
    // scale is the smaller of 802 / 640 = 1.25 and 555 / 480 = 1.16, so the height decides and the
    // spare width is split evenly between both sides.
    const double pageWidth = PortraitHeight, pageHeight = PortraitWidth;
    const double scale =
        std::min((pageWidth - 2 * ChartMargin) / ScreenWidth, (pageHeight - 2 * ChartMargin) / ScreenHeight);
    for (const ChartDescription& screen : screens) {
        // Cairo wants the size of a page set before anything is drawn on it.
        cairo_pdf_surface_set_size(surface, pageWidth, pageHeight);
        // Paired with the restore below; otherwise each screen would be shifted and scaled on top
        // of the one before.
        cairo_save(cr);
        cairo_translate(cr, (pageWidth - ScreenWidth * scale) / 2, (pageHeight - ScreenHeight * scale) / 2);
        cairo_scale(cr, scale, scale);
        ChartPageSink sink(cr);
        // No key to press on paper: the legends' hints are left out.
        drawComparisonChart(display, points, withoutKeyHints(screen), charted, &test.verdict().of(screen.measurement),
                            &sink);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
}

} // namespace

std::string reportFileName(const StoredTest& test) {
    // The three fields are joined with nothing between them, and characters such as blanks and
    // slashes are dropped, so the name stays one path component. "K1", "2/4" and "507" give
    // "K124507"; if nothing is left, record 42 becomes "report-42.pdf".
    std::string roll;
    for (const std::string* field : {&test.identification().text.oxideBatch, &test.identification().text.coater,
                                     &test.identification().text.rollNumber})
        for (char c : *field)
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') roll += c;
    return "report-" + std::to_string(test.recordNumber) + (roll.empty() ? "" : "-" + roll) + ".pdf";
}

std::string writeReportPdf(const StoredTest& test, const std::filesystem::path& stationDir,
                           const std::filesystem::path& out) {
    // Drawn whole first, so a file named for it is opened only for a complete report.
    std::string pdf;
    std::string failure;
    {
        // Cairo keeps the address of pdf and appends until the surface is finished, so the string
        // must outlive it.
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendTo, &pdf, PortraitWidth, PortraitHeight);
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                       ("Quality control test " + std::to_string(test.recordNumber)).c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "qvn-station");
        cairo_t* cr = cairo_create(surface);
        drawCertificatePage(cr, test, judgedLimits(test, stationDir));
        cairo_show_page(cr);
        drawCharts(surface, cr, test, stationDir);
        cairo_destroy(cr);
        // Finishing writes out what cairo still holds, so pdf is complete only after this. The
        // status is read afterwards to catch errors from any step, and before the surface is
        // destroyed.
        cairo_surface_finish(surface);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
            failure = std::string("cannot draw the report: ") + cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
    }
    if (!failure.empty()) return failure;
    OutputFile file(out.string());
    // The commit is reached only when the whole write succeeded; problem() words the failure of
    // either.
    if (!file.write(pdf) || !file.commit()) return file.problem();
    return "";
}

} // namespace qvn
