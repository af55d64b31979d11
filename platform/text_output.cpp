// Text on the graphics screen's 40 x 25 grid and on the start console. Both follow the
// fit test and the wrap at the end of a row, at 40 columns or the console's width. On
// the graphics screen a line end on row 24 or 25 scrolls rows 1..24 and never row 25;
// on the console it is a plain "\r\n", and the terminal scrolls as it always does.
#include "platform/text_output.h"

#include <cstring>
#include <string>

#include "platform/font.h"
#include "platform/host.h"
#include "platform/program_end.h"
#include "platform/screen_memory.h"

namespace {
constexpr int grid_columns = 40;
constexpr int cell_size = 8;

int columns() { return in_graphics_mode() ? grid_columns : host_console_columns(); }

void scroll_rows_1_to_24()
{
    constexpr int row_bytes = screen_width * cell_size;
    std::memmove(ScreenPixels, ScreenPixels + row_bytes, 23 * row_bytes);
    std::memset(ScreenPixels + 23 * row_bytes, 0, row_bytes);
}

void line_end()
{
    text_state.column = 1;
    if (!in_graphics_mode()) {
        host_console_write("\r\n");
        return;
    }
    if (text_state.row >= 24) {
        scroll_rows_1_to_24();
        text_state.row = 24;
    } else {
        ++text_state.row;
    }
}

void draw_glyph(char ch)
{
    const auto code = static_cast<unsigned char>(ch);
    static constexpr std::uint8_t blank[8] = {};
    const std::uint8_t* glyph =
        code >= font_first_char && code <= font_last_char ? font_glyphs[code - font_first_char] : blank;
    const auto colour = static_cast<std::uint8_t>(text_state.colour);
    std::uint8_t* cell =
        ScreenPixels + screen_width * cell_size * (text_state.row - 1) + cell_size * (text_state.column - 1);
    for (int y = 0; y < cell_size; ++y, cell += screen_width)
        for (int x = 0; x < cell_size; ++x) cell[x] = (glyph[y] & (0x80 >> x)) ? colour : 0;
}

void put_character(char ch)
{
    if (text_state.column > columns()) line_end();
    if (in_graphics_mode())
        draw_glyph(ch);
    else
        host_console_write(std::string_view(&ch, 1));
    ++text_state.column;
}

void print(std::string_view text)
{
    const int left = columns() - text_state.column + 1;
    if (static_cast<int>(text.size()) > left && text_state.column != 1) line_end();
    for (char ch : text) put_character(ch);
}
} // namespace

std::string number_text(std::int16_t value)
{
    const std::string digits = std::to_string(value < 0 ? -static_cast<int>(value) : static_cast<int>(value));
    return (value < 0 ? "-" : " ") + digits + " ";
}

void set_text_colour(std::int16_t colour)
{
    if (colour < 0 || colour > 255) illegal_function_call();
    text_state.colour = colour;
}

void locate_text(std::int16_t row, std::int16_t column)
{
    if (!in_graphics_mode() || row < 1 || row > 25 || column < 1 || column > grid_columns) illegal_function_call();
    text_state.row = row;
    text_state.column = column;
}

void print_text(std::string_view text, bool line_end_wanted)
{
    print(text);
    if (line_end_wanted) line_end();
}

void print_number(std::int16_t value) { print(number_text(value)); }
