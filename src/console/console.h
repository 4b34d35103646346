#pragma once
// The text console: characters and attributes straight into the text video
// memory, framed boxes, cleared and coloured rectangles, the cursor, the
// saved-screen stack, keys and the one-line field editor.
#include "console/screen_stack.h"
#include "platform/video/text_screen.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qvn {

// Where the console's keys come from (the station: buffer, front end, dumps).
class KeyInput {
public:
    virtual ~KeyInput() = default;
    virtual uint16_t readKey() = 0;
    virtual bool keyWaiting() = 0;
};

// editField results.
enum EditResult : int {
    EditEscape = -1,
    EditEnter = 0,
    EditLeft = 1,
    EditRight = 2,
    EditUp = 3,
    EditDown = 4,
    EditFull = 5,
};

// editField flag bits.
enum EditFlags : int {
    EditReturnWhenFull = 1,
    EditUpperCase = 2,
};

class Console {
public:
    Console(TextScreen& screen, KeyInput& keys) : screen_(screen), keys_(keys) {}

    // The program draws on display page 0 only.
    void setCursor(int row, int col);
    void getCursor(int& row, int& col, int page) const;
    void getCursorShape(int& start, int& end) const;
    void setCursorShape(int start, int end);
    void setModeAndPage(int mode, int page);
    void selectMonochrome();
    void selectColour();

    void putText(std::string_view text, int attribute, int row, int col);
    // Writes text from (row, col) on, cell after cell, keeping each cell's attribute.
    void putCharacters(std::string_view text, int row, int col);
    void drawBox(int top, int left, int bottom, int right, int style);
    void clearWindow(int top, int left, int bottom, int right);
    // Every cell blank in attribute 07h: the start of most screens.
    void clearScreen();
    void fillAttribute(int attribute, int top, int left, int bottom, int right);

    int pushScreen();
    int restoreScreen(int pop);

    uint16_t readKey() { return keys_.readKey(); }
    bool keyWaiting() { return keys_.keyWaiting(); }
    void flushKeyboard();

    // buffer must hold at least width bytes.
    int editField(std::span<char> buffer, int attribute, int row, int col, int width, int flags);

    // Program output as the old console showed it: at the cursor, newline to the
    // next row's start, scrolling at the bottom, the cells' attributes kept.
    void teletype(std::string_view text);

    ScreenStack& screenStack() { return stack_; }

private:
    TextScreen& screen_;
    KeyInput& keys_;
    ScreenStack stack_;
};

// Reads exactly 4000 bytes of a saved text screen from path into buffer:
// 0 on success, 1 cannot open, 2 fewer than 4000 bytes, 3 close failed.
int loadScreenImage(std::span<uint8_t, TextScreen::Bytes> buffer, const std::string& path);

} // namespace qvn
