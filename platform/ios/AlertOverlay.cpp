/*
 * Turns an alert into plain rectangles and maps clicks and keys back to its buttons. LayoutAlert
 * wraps the texts into character cells, sizes the box around them and emits the fills in painting
 * order. FrontAlertLayout does this for the front alert and remembers the frame size; ClickAlertAt
 * lays the alert out again for that size, so a click is tested against the geometry last asked
 * for. Answers go to the alert queue, which removes the alert.
 */
#include "platform/ios/AlertOverlay.h"

#include <algorithm>
#include <cstring>

namespace ios {

namespace {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// The overlay's own 5x7 pixel font: seven rows of five columns per glyph, '#' set. Lower-case letters draw as
// upper-case ones; a character without a glyph draws as an empty box.
struct Glyph {
    char c;
    // Row by row without separators: the pixel at row r, column c is rows[r * 5 + c], so a glyph
    // needs exactly 35 characters.
    const char* rows;
};
constexpr Glyph kGlyphs[] = {
    {'A', ".###.#...##...#######...##...##...#"},  {'B', "####.#...##...#####.#...##...#####."},
    {'C', ".###.#...##....#....#....#...#.###."},  {'D', "####.#...##...##...##...##...#####."},
    {'E', "######....#....####.#....#....#####"},  {'F', "######....#....####.#....#....#...."},
    {'G', ".###.#...##....#.####...##...#.####"},  {'H', "#...##...##...#######...##...##...#"},
    {'I', ".###...#....#....#....#....#...###."},  {'J', "..###...#....#....#....#.#..#..##.."},
    {'K', "#...##..#.#.#..##...#.#..#..#.#...#"},  {'L', "#....#....#....#....#....#....#####"},
    {'M', "#...###.###.#.##.#.##...##...##...#"},  {'N', "#...##...###..##.#.##..###...##...#"},
    {'O', ".###.#...##...##...##...##...#.###."},  {'P', "####.#...##...#####.#....#....#...."},
    {'Q', ".###.#...##...##...##.#.##..#..##.#"},  {'R', "####.#...##...#####.#.#..#..#.#...#"},
    {'S', ".#####....#.....###.....#....#####."},  {'T', "#####..#....#....#....#....#....#.."},
    {'U', "#...##...##...##...##...##...#.###."},  {'V', "#...##...##...##...##...#.#.#...#.."},
    {'W', "#...##...##...##.#.##.#.##.#.#.#.#."},  {'X', "#...##...#.#.#...#...#.#.#...##...#"},
    {'Y', "#...##...#.#.#...#....#....#....#.."},  {'Z', "#####....#...#...#...#...#....#####"},
    {'0', ".###.#...##..###.#.###..##...#.###."},  {'1', "..#...##....#....#....#....#...###."},
    {'2', ".###.#...#....#...#...#...#...#####"},  {'3', "####.....#....#.###.....#....#####."},
    {'4', "...#...##..#.#.#..#.#####...#....#."},  {'5', "######....####.....#....##...#.###."},
    {'6', ".###.#....#....####.#...##...#.###."},  {'7', "#####....#...#...#....#....#....#.."},
    {'8', ".###.#...##...#.###.#...##...#.###."},  {'9', ".###.#...##...#.####....#....#.###."},
    {'.', "..........................##...##.."},  {',', ".....................##....#...#..."},
    {':', ".....##...##..........##...##......"},  {';', ".....##...##..........##....#..#..."},
    {'!', "..#....#....#....#....#.........#.."},  {'?', ".###.#...#....#...#...#.........#.."},
    {'\'', "..#....#...#......................."}, {'"', ".#.#..#.#.........................."},
    {'-', "...............#####..............."},  {'_', "..............................#####"},
    {'/', "....#....#...#...#...#...#....#...."},  {'(', "...#...#...#....#....#.....#.....#."},
    {')', ".#.....#.....#....#....#...#...#..."},  {'[', ".###..#....#....#....#....#....###."},
    {']', ".###....#....#....#....#....#..###."},  {'+', ".......#....#..#####..#....#......."},
    {'=', "..........#####.....#####.........."},  {'%', "##..###..#...#...#...#...#..###..##"},
    {'#', ".#.#..#.#.#####.#.#.#####.#.#..#.#."},  {'*', ".....#.#.#.###.#####.###.#.#.#....."},
    {'<', "...#...#...#...#.....#.....#.....#."},  {'>', ".#.....#.....#.....#...#...#...#..."},
};
constexpr const char* kMissingGlyph = "######...##...##...##...##...######";

// Null means a space: nothing is drawn, but the caller still advances one cell. A table entry of
// the wrong length is passed over, which keeps DrawText's indexing inside the string.
const char* GlyphRows(unsigned char c) {
    if (c == ' ')
        return nullptr;
    if (c >= 'a' && c <= 'z')
        c = static_cast<unsigned char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (static_cast<unsigned char>(g.c) == c && std::strlen(g.rows) == size_t(kGlyphWidth * kGlyphHeight))
            return g.rows;
    return kMissingGlyph;
}

// The characters of a UTF-8 text as the overlay draws them: one cell per character (a multi-byte sequence is one
// cell), so a line's width is known before drawing.
std::vector<unsigned char> Cells(const std::string& text) {
    std::vector<unsigned char> cells;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte swallows the continuation bytes (10xxxxxx) after it, so the two bytes C3
        // A9 become one cell.
        if (c >= 0x80) {
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                ++i;
            c = 0x80; // no glyph: the empty box
        }
        cells.push_back(c);
    }
    return cells;
}

// Breaks a text into lines of at most `columns` cells: at line feeds, else at the last space that fits, else hard.
std::vector<std::vector<unsigned char>> Wrap(const std::string& text, size_t columns, size_t maxLines) {
    std::vector<std::vector<unsigned char>> lines;
    std::vector<unsigned char> cells = Cells(text);
    std::vector<unsigned char> line;
    size_t lastSpace = std::string::npos;
    auto push = [&](std::vector<unsigned char> l) {
        // Lines beyond maxLines are dropped without any mark in the text.
        if (lines.size() < maxLines)
            lines.push_back(std::move(l));
    };
    for (unsigned char c : cells) {
        // The line is pushed even when empty, so blank lines in the text keep their height.
        if (c == '\n') {
            push(line);
            line.clear();
            lastSpace = std::string::npos;
            continue;
        }
        if (c == '\r' || c == '\t')
            c = ' ';
        line.push_back(c);
        if (c == ' ')
            lastSpace = line.size() - 1;
        // Tested after the cell is added, so the line is one cell too long here. With 5 columns,
        // "ab cdef" overflows at 'e': the space at index 2 splits it into "ab" and "cde", and the
        // 'f' then joins the latter. The space itself is dropped.
        if (line.size() > columns) {
            std::vector<unsigned char> rest;
            if (lastSpace != std::string::npos && lastSpace > 0) {
                rest.assign(line.begin() + long(lastSpace) + 1, line.end());
                line.resize(lastSpace);
            } else {
                // No usable space: only the overflowing cell moves on. A space at index 0 does not
                // count, since breaking there would push an empty line.
                rest.assign(line.end() - 1, line.end());
                line.pop_back();
            }
            push(line);
            line = std::move(rest);
            // The index referred to the line just pushed, and the carried rest holds no space
            // because the break was at the last one.
            lastSpace = std::string::npos;
        }
    }
    // An empty text still gives one empty line, so the layout reserves at least one line for both
    // title and message. A trailing line feed adds none.
    if (!line.empty() || lines.empty())
        push(line);
    return lines;
}

void DrawText(std::vector<OverlayRect>& out, const std::vector<unsigned char>& cells, int x, int y, int pixel,
              uint32_t rgba) {
    for (size_t i = 0; i < cells.size(); ++i) {
        const char* rows = GlyphRows(cells[i]);
        if (rows == nullptr)
            continue;
        // The position comes from the cell index, so skipped spaces keep their width; the extra
        // column separates neighbouring glyphs.
        const int gx = x + int(i) * (kGlyphWidth + 1) * pixel;
        for (int row = 0; row < kGlyphHeight; ++row) {
            // One rectangle per run of set pixels in the row.
            for (int col = 0; col < kGlyphWidth;) {
                if (rows[row * kGlyphWidth + col] != '#') {
                    ++col;
                    continue;
                }
                // The top row of 'A', ".###.", gives a single rectangle starting at column 1 and
                // three pixels wide.
                int end = col;
                while (end < kGlyphWidth && rows[row * kGlyphWidth + end] == '#')
                    ++end;
                out.push_back({gx + col * pixel, y + row * pixel, (end - col) * pixel, pixel, rgba});
                col = end;
            }
        }
    }
}

// The fill goes in first and the four edges after it, because later rectangles paint over earlier
// ones. The edges lie inside `r`, so the border does not enlarge the box.
void Frame(std::vector<OverlayRect>& out, const OverlayRect& r, int thickness, uint32_t border) {
    out.push_back(r);
    out.push_back({r.x, r.y, r.width, thickness, border});
    out.push_back({r.x, r.y + r.height - thickness, r.width, thickness, border});
    out.push_back({r.x, r.y, thickness, r.height, border});
    out.push_back({r.x + r.width - thickness, r.y, thickness, r.height, border});
}

struct FrameSize {
    int width = 0, height = 0;
};
// Stays 0 by 0 until FrontAlertLayout first finds an alert, and keeps the last size after that
// alert is gone.
FrameSize& LastFrame() {
    static FrameSize size;
    return size;
}

} // namespace

AlertLayout LayoutAlert(const AlertContent& content, int frameWidth, int frameHeight) {
    AlertLayout layout;
    if (frameWidth <= 0 || frameHeight <= 0)
        return layout;
    const int pixel = std::max(1, std::min(frameWidth, frameHeight) / 213);
    const int cellWidth = (kGlyphWidth + 1) * pixel, lineHeight = (kGlyphHeight + 3) * pixel;
    const int pad = 4 * pixel;
    // Seven tenths of the frame width, but on narrow frames at least eight cells plus padding,
    // capped at the frame. For 640 this is 448, and (448 - 24) / 18 leaves 23 columns.
    const int boxWidth = std::max(frameWidth * 7 / 10, std::min(frameWidth, 8 * cellWidth + 2 * pad));
    const size_t columns = size_t(std::max(1, (boxWidth - 2 * pad) / cellWidth));

    const auto title = Wrap(content.title, columns, 2);
    // Counted as at least one, so the button row keeps its height and the width division below
    // never divides by zero.
    const size_t buttonCount = std::max<size_t>(1, content.buttonTitles.size());
    const int buttonHeight = kGlyphHeight * pixel + 6 * pixel;
    // The message gets the lines that fit the frame (at most ten, at least one).
    const int fixedHeight = pad + int(title.size()) * lineHeight + 2 * pixel + 2 * pad + buttonHeight + pad;
    // A 320 by 120 frame with a one-line title has pixel 1 and fixedHeight 41, so (120 - 8 - 41) /
    // 10 gives 7 lines. When even one line does not fit, one is kept and the box is pinned to the
    // top edge below.
    const size_t messageLines = size_t(std::clamp((frameHeight - 2 * pad - fixedHeight) / lineHeight, 1, 10));
    const auto message = Wrap(content.message, columns, messageLines);
    // These terms mirror the steps of `y` further down; a change to the spacing has to be made in
    // both places, and in fixedHeight.
    const int boxHeight = pad + int(title.size()) * lineHeight + 2 * pixel + int(message.size()) * lineHeight +
                          2 * pad + buttonHeight + pad;
    layout.box = {(frameWidth - boxWidth) / 2, std::max(0, (frameHeight - boxHeight) / 2), boxWidth, boxHeight,
                  kAlertFillColor};
    Frame(layout.fills, layout.box, pixel, kAlertBorderColor);

    int y = layout.box.y + pad;
    for (const auto& line : title) {
        const int x = layout.box.x + (boxWidth - int(line.size()) * cellWidth) / 2;
        DrawText(layout.fills, line, x, y, pixel, 0xFFFFFFFF);
        y += lineHeight;
    }
    y += 2 * pixel;
    for (const auto& line : message) {
        const int x = layout.box.x + (boxWidth - int(line.size()) * cellWidth) / 2;
        DrawText(layout.fills, line, x, y, pixel, 0xD2D6E6FF);
        y += lineHeight;
    }
    // One pixel less than the reserved 2 * pad, so the button row sits slightly higher and pad +
    // pixel remains beneath it.
    y += 2 * pad - pixel;

    const int gap = 4 * pixel;
    const int rowWidth = boxWidth - 2 * pad;
    // For the 448 wide box, two buttons get (424 - 12) / 2 = 206 each. Any remainder of the
    // division stays at the right end of the row.
    const int buttonWidth = (rowWidth - int(buttonCount - 1) * gap) / int(buttonCount);
    for (size_t i = 0; i < content.buttonTitles.size(); ++i) {
        OverlayRect button{layout.box.x + pad + int(i) * (buttonWidth + gap), y, buttonWidth, buttonHeight,
                           kAlertButtonColor};
        // The position in this list is the index ClickAlertAt passes to TapAlertButton, so it has
        // to follow the order of buttonTitles.
        layout.buttons.push_back(button);
        Frame(layout.fills, button, pixel, kAlertBorderColor);
        std::vector<unsigned char> caption = Cells(content.buttonTitles[i]);
        // A caption is never wrapped: what does not fit between the borders is cut off, here after
        // (206 - 6) / 18 = 11 cells.
        const size_t fits = size_t(std::max(0, (buttonWidth - 2 * pixel) / cellWidth));
        if (caption.size() > fits)
            caption.resize(fits);
        // The added pixel offsets the blank column after the last glyph, which cellWidth includes
        // but nobody sees.
        DrawText(layout.fills, caption, button.x + (buttonWidth - int(caption.size()) * cellWidth + pixel) / 2,
                 button.y + 3 * pixel, pixel, 0xFFFFFFFF);
    }
    return layout;
}

bool FrontAlertLayout(int frameWidth, int frameHeight, AlertLayout& out) {
    const AlertContent* front = FrontAlert();
    if (front == nullptr)
        return false;
    // Recorded for ClickAlertAt, which receives only fractions and needs the frame size to turn
    // them into pixels. Without an alert, neither this nor `out` is touched.
    LastFrame() = {frameWidth, frameHeight};
    out = LayoutAlert(*front, frameWidth, frameHeight);
    return true;
}

bool ClickAlertAt(float fx, float fy) {
    const AlertContent* front = FrontAlert();
    if (front == nullptr)
        return false;
    const FrameSize frame = LastFrame();
    if (frame.width <= 0 || frame.height <= 0)
        return true; // not drawn yet: nothing to hit, but the alert still holds the input
    const AlertLayout layout = LayoutAlert(*front, frame.width, frame.height);
    const float x = fx * float(frame.width), y = fy * float(frame.height);
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
        const OverlayRect& b = layout.buttons[i];
        // Right and bottom edges are exclusive, matching the pixels the rectangle covers.
        if (x >= float(b.x) && x < float(b.x + b.width) && y >= float(b.y) && y < float(b.y + b.height)) {
            // The tap removes the alert `front` points into, so `front` must not be read
            // afterwards; the loop ends here and `layout` is a local copy.
            TapAlertButton(int(i));
            break;
        }
    }
    return true;
}

bool PressAlertKey(const std::string& keyName) {
    const AlertContent* front = FrontAlert();
    // An alert without buttons takes no key, although it still holds clicks.
    if (front == nullptr || front->buttonTitles.empty())
        return false;
    if (keyName == "return" || keyName == "enter")
        return TapAlertButton(int(front->buttonTitles.size()) - 1);
    if (keyName == "escape") {
        if (!front->backKeyPassesOn)
            return TapAlertButton(0);
        // Closed, and the key is not taken: the screen under the alert has it next.
        CloseAlertByBackKey();
        return false;
    }
    return false;
}

} // namespace ios
