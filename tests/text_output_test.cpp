/*
 * Tests text output on the 320-pixel-wide screen of 40 columns by 25 rows of 8x8 cells. The tests
 * cover number formatting, glyphs replacing their whole cell, palette colour, and the
 * fit-then-wrap rule. Rows 1 to 24 scroll while row 25 stays put. In text mode, wrapping follows
 * the console's width instead.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/text_output.h"
#include "tests/test_host.h"
#include "tests/view_picture.h"

namespace {
class TextOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_test_host();
        set_graphics_mode();
    }
    void TearDown() override { reset_test_host(); }
};

// Row-major, 320 bytes per pixel row: (x, y) is at 320 * y + x.
std::uint8_t pixel(int x, int y) { return ScreenPixels[320 * y + x]; }

TEST(NumberText, HasASignPlaceAndATrailingSpace)
{
    // A sign place (a space when not negative), the digits and a trailing space; 32767 and -32768
    // are the 16-bit ends.
    EXPECT_EQ(number_text(0), " 0 ");
    EXPECT_EQ(number_text(39), " 39 ");
    EXPECT_EQ(number_text(236), " 236 ");
    EXPECT_EQ(number_text(-1), "-1 ");
    EXPECT_EQ(number_text(-5), "-5 ");
    EXPECT_EQ(number_text(-32768), "-32768 ");
    EXPECT_EQ(number_text(32767), " 32767 ");
}

TEST_F(TextOutput, TwoNumbersMakeTheReadout)
{
    locate_text(25, 1);
    print_number(39);
    print_number(236);
    EXPECT_EQ(screen_text(25, 1, 9), " 39  236 ");
    // " 39 " is 4 cells and " 236 " is 5 more, so 9 cells from column 1 leave the cursor at 10.
    EXPECT_EQ(text_state.column, 10);
}

TEST_F(TextOutput, ACharacterReplacesItsWholeCell)
{
    fill_box(0, 0, 7, 7, 9);
    set_text_colour(4);
    print_text("A", false);
    const std::uint8_t* glyph = font_glyphs['A' - font_first_char];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(x, y), (glyph[y] & (0x80 >> x)) ? 4 : 0);
    EXPECT_EQ(pixel(8, 0), 0);
}

TEST_F(TextOutput, ColourRegisterChangesRecolourPrintedText)
{
    print_text("W", false);
    // Counts colour index 15 over the first text row, which is 8 pixel rows.
    const auto lit = std::count(ScreenPixels, ScreenPixels + 320 * 8, 15);
    EXPECT_GT(lit, 0) << "text before any set_text_colour is drawn in 15";
    set_palette_entry(15, 10, 20, 30);
    // The palette changes what index 15 looks like, not the stored indices, so the count stays the
    // same.
    EXPECT_EQ(std::count(ScreenPixels, ScreenPixels + 320 * 8, 15), lit) << "no redraw needed";
}

TEST_F(TextOutput, FitTestWrapAndRowEnd)
{
    struct Case {
        const char* name;
        int column;
        std::string text;
        int want_row, want_column;
    };
    // The row is 40 columns. 31 + 10 ends at 41, so it fits. 32 + 10 would pass 41, so a line end
    // comes first and the text lands at row 4, column 11. 45 characters from column 1 fill row 3
    // and wrap 5 onto row 4, leaving column 6.
    const Case cases[] = {
        {"fits exactly", 31, std::string(10, 'a'), 3, 41},
        {"does not fit: new line first", 32, std::string(10, 'b'), 4, 11},
        {"longer than a row from column 1: no line end first, wraps", 1, std::string(45, 'c'), 4, 6},
        {"empty text changes nothing", 17, "", 3, 17},
    };
    for (const Case& c : cases) {
        locate_text(3, static_cast<std::int16_t>(c.column));
        print_text(c.text, false);
        EXPECT_EQ(text_state.row, c.want_row) << c.name;
        EXPECT_EQ(text_state.column, c.want_column) << c.name;
    }
}

TEST_F(TextOutput, LineEndOnRows24And25ScrollsRows1To24Only)
{
    locate_text(1, 1);
    print_text("top", false);
    locate_text(2, 1);
    print_text("second", false);
    locate_text(25, 1);
    print_text("status", false);
    print_text("", true); // a line end on row 25
    EXPECT_EQ(screen_text(1, 1, 6), "second");
    EXPECT_EQ(screen_text(25, 1, 6), "status");
    EXPECT_EQ(text_state.row, 24);
    EXPECT_EQ(text_state.column, 1);
    // Pixel rows 184 to 191 are text row 24, since row r starts at 8 * (r - 1).
    EXPECT_EQ(std::count(ScreenPixels + 320 * 184, ScreenPixels + 320 * 192, 0), 320 * 8) << "row 24 blank";
}

TEST_F(TextOutput, FortyCharactersFillRow25AndTheNextOneScrolls)
{
    locate_text(2, 1);
    print_text("x", false);
    locate_text(25, 1);
    print_text(std::string(40, 'z'), false);
    EXPECT_EQ(screen_text(2, 1, 1), "x") << "no scroll yet";
    // After 40 characters the cursor sits past the last column without a scroll; the next
    // character scrolls rows 1 to 24 and lands on row 24.
    EXPECT_EQ(text_state.column, 41);
    print_text("q", false);
    EXPECT_EQ(screen_text(1, 1, 1), "x");
    EXPECT_EQ(screen_text(24, 1, 1)[0], 'q');
    EXPECT_EQ(screen_text(25), std::string(40, 'z'));
}

TEST_F(TextOutput, CouldNotOpenFromTheLastColumnOfRow25)
{
    locate_text(2, 1);
    print_text("old", false);
    locate_text(25, 1);
    print_text(std::string(39, 's'), false); // where a status line leaves the cursor
    EXPECT_EQ(text_state.column, 40);
    // 22 characters cannot fit from column 40.
    print_text("Could not open som.zs4", true);
    // The fit test scrolls once, the message goes on row 24, its line end scrolls again.
    EXPECT_EQ(screen_text(23, 1, 22), "Could not open som.zs4");
    EXPECT_EQ(screen_text(24, 1, 22), std::string(22, ' '));
    EXPECT_EQ(screen_text(25, 1, 39), std::string(39, 's'));
    EXPECT_EQ(screen_text(1, 1, 3), "   ") << "row 2 scrolled away twice";
    EXPECT_EQ(text_state.row, 24);
    EXPECT_EQ(text_state.column, 1);
}

TEST_F(TextOutput, TextModeUsesTheConsoleWidth)
{
    restore_text_mode();
    test_host.console_columns = 10;
    print_text("abcdef", false);
    print_text("ghijk", true);
    print_text(std::string(12, 'm'), false);
    // "ghijk" would end at column 12, past 11 on a 10-column console, so "\r\n" comes first. The
    // twelve m's wrap after ten.
    EXPECT_EQ(test_host.console, "abcdef\r\nghijk\r\nmmmmmmmmmm\r\nmm");
}
} // namespace
