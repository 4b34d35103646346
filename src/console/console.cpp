/*
 * Works directly on the text screen's memory, where a cell is a character byte followed by an
 * attribute byte and the rows lie one after another. The drawing methods take positions and leave
 * the cursor alone, and what they would put beyond the screen is dropped; editField and teletype
 * move the cursor as they go. Whole screens can be saved on the stack and brought back, which
 * carries the cells but not the cursor.
 */
#include "console/console.h"

#include "platform/keyboard/key_codes.h"

#include <array>
#include <algorithm>
#include <cstdio>

namespace qvn {

namespace {

// Frame characters: top-left, top-right, bottom-left, bottom-right, horizontal, vertical.
constexpr std::array<std::array<uint8_t, 6>, 4> frameStyles = {{
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
}};

constexpr uint8_t BlankAttribute = 0x07;

} // namespace

void Console::setCursor(int row, int col) {
    screen_.cursors[0] = {row, col};
}

void Console::getCursor(int& row, int& col, int page) const {
    const auto& c = screen_.cursors[static_cast<size_t>(page) % TextScreen::Pages];
    row = c.row;
    col = c.col;
}

void Console::getCursorShape(int& start, int& end) const {
    start = screen_.cursorStart;
    end = screen_.cursorEnd;
}

void Console::setCursorShape(int start, int end) {
    screen_.cursorStart = static_cast<uint8_t>(start);
    screen_.cursorEnd = static_cast<uint8_t>(end);
}

void Console::setModeAndPage(int mode, int page) {
    screen_.setMode(static_cast<uint8_t>(mode));
    screen_.activePage = static_cast<uint8_t>(page);
}

void Console::selectMonochrome() {
    // Bits 4 and 5 of the BIOS equipment word give the initial video mode: both set is monochrome,
    // 20h alone is 80-column colour. The other bits stay as they are.
    screen_.equipmentWord = static_cast<uint16_t>((screen_.equipmentWord & ~0x0030) | 0x0030);
    setModeAndPage(TextScreen::MonochromeMode, 0);
}

void Console::selectColour() {
    screen_.equipmentWord = static_cast<uint16_t>((screen_.equipmentWord & ~0x0030) | 0x0020);
    setModeAndPage(TextScreen::ColourMode, 0);
}

// Text that passes the right edge goes on in the next row, since the cells are contiguous. Row and
// column are cut to one byte, so -1 counts as 255.
void Console::putText(std::string_view text, int attribute, int row, int col) {
    auto mem = screen_.memory();
    size_t at = TextScreen::offset(row & 0xFF, col & 0xFF);
    for (char c : text) {
        // Like the old direct write past the last row, cells beyond the screen are lost.
        if (at + 1 >= mem.size()) break;
        mem[at] = static_cast<uint8_t>(c);
        mem[at + 1] = static_cast<uint8_t>(attribute);
        at += 2;
    }
}

void Console::putCharacters(std::string_view text, int row, int col) {
    auto mem = screen_.memory();
    size_t at = TextScreen::offset(row, col);
    for (char c : text) {
        if (at >= mem.size()) break;
        mem[at] = static_cast<uint8_t>(c);
        at += 2;
    }
}

void Console::drawBox(int top, int left, int bottom, int right, int style) {
    const auto& f = frameStyles[static_cast<size_t>(style) & 3];
    auto mem = screen_.memory();
    auto put = [&](int row, int col, uint8_t ch) {
        // Clipping cell by cell lets a box that is partly outside show the part that fits. Just
        // the characters are written; the cells keep their colours.
        if (row < 0 || col < 0 || row >= TextScreen::Rows || col >= TextScreen::Cols) return;
        mem[TextScreen::offset(row, col)] = ch;
    };
    auto edge = [&](int row, uint8_t leftCorner, uint8_t rightCorner) {
        put(row, left, leftCorner);
        for (int c = left + 1; c <= right - 1; ++c) put(row, c, f[4]);
        put(row, right, rightCorner);
    };
    edge(top, f[0], f[1]);
    for (int r = top + 1; r <= bottom - 1; ++r) {
        put(r, left, f[5]);
        put(r, right, f[5]);
    }
    edge(bottom, f[2], f[3]);
}

void Console::clearWindow(int top, int left, int bottom, int right) {
    auto mem = screen_.memory();
    // Both corners belong to the window. A window wholly outside the screen, or with its corners
    // swapped, clears nothing.
    for (int r = std::max(top, 0); r <= std::min(bottom, TextScreen::Rows - 1); ++r)
        for (int c = std::max(left, 0); c <= std::min(right, TextScreen::Cols - 1); ++c) {
            mem[TextScreen::offset(r, c)] = ' ';
            mem[TextScreen::offset(r, c) + 1] = BlankAttribute;
        }
}

void Console::clearScreen() { clearWindow(0, 0, TextScreen::Rows - 1, TextScreen::Cols - 1); }

void Console::fillAttribute(int attribute, int top, int left, int bottom, int right) {
    auto mem = screen_.memory();
    for (int r = std::max(top, 0); r <= std::min(bottom, TextScreen::Rows - 1); ++r)
        for (int c = std::max(left, 0); c <= std::min(right, TextScreen::Cols - 1); ++c)
            mem[TextScreen::offset(r, c) + 1] = static_cast<uint8_t>(attribute);
}

int Console::pushScreen() { return stack_.push(screen_.memory()); }

int Console::restoreScreen(int pop) { return stack_.restore(screen_.memory(), pop); }

void Console::flushKeyboard() {
    while (keys_.keyWaiting()) keys_.readKey();
}

// The first accepted character wipes the old content; leaving before that returns the buffer as it
// came. After the wipe Escape does not bring the old text back, so a caller that needs it must
// keep a copy. The cursor column and the index move together: p is col + pos throughout.
int Console::editField(std::span<char> buffer, int attribute, int row, int col, int width, int flags) {
    auto mem = screen_.memory();
    auto putCell = [&](int c, uint8_t ch) {
        size_t at = TextScreen::offset(row, c);
        if (at + 1 >= mem.size()) return;
        mem[at] = ch;
        mem[at + 1] = static_cast<uint8_t>(attribute);
    };
    int p = col;
    size_t pos = 0;
    bool firstCharacter = true;
    setCursor(row, p);
    for (;;) {
        uint16_t key = keys_.readKey();
        switch (key) {
        case keys::Esc: return EditEscape;
        case keys::Enter: return EditEnter;
        case keys::Left: return EditLeft;
        case keys::Right: return EditRight;
        case keys::Up: return EditUp;
        case keys::Down: return EditDown;
        default: break;
        }
        if (key == keys::Backspace) {
            if (p > col) {
                --p;
                setCursor(row, p);
                putCell(p, ' ');
                // The buffer keeps its length: an erased character becomes a blank, so the text
                // comes back padded with spaces.
                --pos;
                buffer[pos] = ' ';
            }
            continue;
        }
        char ch = static_cast<char>(keyCharacter(key));
        // A double quote or a line end would split the field in every reader of the header file.
        if (p >= col + width - 1 || ch == 0 || ch == '"' || ch == '\r' || ch == '\n') continue;
        if ((flags & EditUpperCase) && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        putCell(p, static_cast<uint8_t>(ch));
        buffer[pos] = ch;
        ++p;
        ++pos;
        setCursor(row, p);
        if (firstCharacter) {
            firstCharacter = false;
            // With width 10 the first character is at index 0, blanks fill 1 to 8 and the
            // terminator goes to 9. That leaves nine characters to type, the limit tested above.
            for (int k = 0; k < width - 2; ++k) {
                putCell(p + k, ' ');
                buffer[pos + k] = ' ';
            }
            buffer[static_cast<size_t>(width - 1)] = '\0';
        }
        // Tested after the wipe, so a field of width 2 is terminated before its single character
        // ends the edit.
        if ((flags & EditReturnWhenFull) && p >= col + width - 1) return EditFull;
    }
}

void Console::teletype(std::string_view text) {
    auto mem = screen_.memory();
    auto& cur = screen_.cursors[screen_.activePage % TextScreen::Pages];
    auto scroll = [&] {
        // A row is 160 bytes, 80 cells of two. Copying forwards suits this overlap, as the target
        // lies before the source.
        std::copy(mem.begin() + 160, mem.end(), mem.begin());
        for (size_t i = TextScreen::Bytes - 160; i < TextScreen::Bytes; i += 2) {
            mem[i] = ' ';
            mem[i + 1] = BlankAttribute;
        }
    };
    for (char c : text) {
        if (c == '\n') {
            // Text-mode output turns the newline into carriage return and line feed.
            cur.col = 0;
            ++cur.row;
        } else if (c == '\r') {
            cur.col = 0;
        } else {
            mem[TextScreen::offset(cur.row, cur.col)] = static_cast<uint8_t>(c);
            if (++cur.col >= TextScreen::Cols) {
                cur.col = 0;
                ++cur.row;
            }
        }
        // Checked after each character, so the next write finds the row on the screen. Filling the
        // last cell of the bottom row scrolls at once.
        if (cur.row >= TextScreen::Rows) {
            scroll();
            cur.row = TextScreen::Rows - 1;
        }
    }
}

int loadScreenImage(std::span<uint8_t, TextScreen::Bytes> buffer, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 1;
    size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
    int closed = std::fclose(f);
    // The file is closed before the count is tested, so a short file leaves no open handle; the
    // buffer then holds the bytes that were read.
    if (n < buffer.size()) return 2;
    return closed == 0 ? 0 : 3;
}

} // namespace qvn
