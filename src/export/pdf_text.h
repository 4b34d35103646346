#pragma once
// Text on a PDF page that never runs off it: lines broken at blanks to fit a
// width (a word longer than the width is broken where it must be), measured
// in the face and size chosen, and drawn only when asked, so that a page can
// be measured first and drawn after.
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace qvn {

struct PdfFont {
    const char* face = "DejaVu Sans";
    double size = 9;
    bool bold = false;
};

class PdfText {
public:
    PdfText(cairo_t* cr, bool drawing) : cr_(cr), drawing_(drawing) {}

    bool drawing() const { return drawing_; }
    void font(const PdfFont& font);
    void ink(double r, double g, double b);
    double width(const std::string& text);

    // The lines of text that fit into width in the current font.
    std::vector<std::string> wrap(const std::string& text, double width);
    // Draws text from (x, baseline) broken into lines `lineHeight` apart; returns the lines' height.
    double paragraph(double x, double baseline, double width, double lineHeight, const std::string& text);
    // One line cut to nothing: for texts that are known to fit.
    void at(double x, double baseline, const std::string& text);
    void line(double x1, double y1, double x2, double y2, double lineWidth);
    void box(double x, double y, double width, double height, double lineWidth);
    void fill(double x, double y, double width, double height);

private:
    cairo_t* cr_;
    bool drawing_;
};

} // namespace qvn
