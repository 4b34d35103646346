/*
 * Measures, breaks and draws text on a cairo context. The font is state of that context, so font()
 * has to come before width, wrap and paragraph, which all measure in it. paragraph takes its lines
 * from wrap and puts each down through at. With drawing off, the drawing calls do nothing while
 * measuring goes on as usual, so a page measured first gets the same line breaks and heights as
 * when it is drawn.
 */
#include "export/pdf_text.h"

#include <cairo.h>

namespace qvn {

namespace {

// The byte length of the UTF-8 character that starts with lead.
size_t characterLength(unsigned char lead) {
    // The highest range is tested first: 0xE2 is below 0xF0 but not below 0xE0, so 3 bytes.
    // Anything under 0xC0 counts as 1, so a caller always moves forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Several blanks in a row give no empty words. Only the blank separates; tabs and line breaks stay
// inside a word.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no certain content, so it is emptied before the next word.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

} // namespace

void PdfText::font(const PdfFont& font) {
    cairo_select_font_face(cr_, font.face, CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, font.size);
}

void PdfText::ink(double r, double g, double b) { cairo_set_source_rgb(cr_, r, g, b); }

double PdfText::width(const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    // The advance, not the inked width, so that blanks count too.
    return extents.x_advance;
}

std::vector<std::string> PdfText::wrap(const std::string& text, double maxWidth) {
    std::vector<std::string> lines;
    std::string current;
    // A copy, because an overlong word is eaten away from the front below.
    for (std::string word : wordsOf(text)) {
        const std::string joined = current.empty() ? word : current + " " + word;
        if (width(joined) <= maxWidth) {
            current = joined;
            continue;
        }
        if (!current.empty()) lines.push_back(current);
        current.clear();
        // A word wider than the line goes over as many lines as it takes, character by character.
        while (width(word) > maxWidth) {
            // Bytes of the longest beginning that fits, always ending between two characters.
            size_t fits = 0;
            for (size_t at = 0; at < word.size();) {
                const size_t next = at + characterLength(static_cast<unsigned char>(word[at]));
                if (width(word.substr(0, next)) > maxWidth) break;
                fits = at = next;
            }
            // Even a character wider than the line is taken; with 0 nothing would be erased and
            // the loop would never end.
            if (fits == 0) fits = characterLength(static_cast<unsigned char>(word[0]));
            lines.push_back(word.substr(0, fits));
            word.erase(0, fits);
        }
        // What is left of a broken word opens the next line, and following words may still join
        // it.
        current = word;
    }
    // Empty text gives one empty line, so a paragraph is at least one line high.
    if (!current.empty() || lines.empty()) lines.push_back(current);
    return lines;
}

double PdfText::paragraph(double x, double baseline, double maxWidth, double lineHeight, const std::string& text) {
    const std::vector<std::string> lines = wrap(text, maxWidth);
    for (size_t i = 0; i < lines.size(); ++i) at(x, baseline + lineHeight * static_cast<double>(i), lines[i]);
    return lineHeight * static_cast<double>(lines.size());
}

void PdfText::at(double x, double baseline, const std::string& text) {
    if (!drawing_ || text.empty()) return;
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, text.c_str());
}

void PdfText::line(double x1, double y1, double x2, double y2, double lineWidth) {
    if (!drawing_) return;
    cairo_set_line_width(cr_, lineWidth);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
}

void PdfText::box(double x, double y, double w, double h, double lineWidth) {
    if (!drawing_) return;
    cairo_set_line_width(cr_, lineWidth);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_stroke(cr_);
}

void PdfText::fill(double x, double y, double w, double h) {
    if (!drawing_) return;
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
}

} // namespace qvn
