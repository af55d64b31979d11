/*
 * Tests the conversion of 15-bit colour words and the palette that start-up sets from a save
 * state. convert_colour_word takes red from bits 0-4, green from 5-9 and blue from 10-14, doubles
 * each to 0..62 and ignores bit 15; 0x23FF, for example, gives 62, 62 and 16. The palette cases
 * show the text colour is the colour among 1..255 with the largest red+green+blue sum, ties going
 * to the lowest index. When that sum is 140 or less, colour 15 is used instead and its register
 * made white.
 */
#include <gtest/gtest.h>

#include "import/colour_import.h"
#include "platform/display.h"
#include "tests/save_state_fixture.h"

namespace {
TEST(ColourImport, ComponentsAreDoubledFiveBitValues)
{
    struct Case {
        std::uint16_t word;
        int red, green, blue;
    };
    const Case cases[] = {
        {0x001F, 62, 0, 0},   {0x03E0, 0, 62, 0}, {0x7C00, 0, 0, 62}, {0x7FFF, 62, 62, 62},
        {0xFFFF, 62, 62, 62}, {0x0000, 0, 0, 0},  {0x0421, 2, 2, 2},  {0x23FF, 62, 62, 16},
    };
    for (const Case& c : cases) {
        const PaletteEntry entry = convert_colour_word(c.word);
        EXPECT_EQ(entry.red, c.red) << std::hex << c.word;
        EXPECT_EQ(entry.green, c.green) << std::hex << c.word;
        EXPECT_EQ(entry.blue, c.blue) << std::hex << c.word;
        EXPECT_EQ(entry.spare, 0);
    }
}

class Palette : public ::testing::Test {
protected:
    void TearDown() override { reset_test_host(); }

    void load(const std::vector<std::uint16_t>& colours)
    {
        SaveState state;
        state.colours = colours;
        write_file("som.zs4", state.bytes());
        run_start_up();
    }

    TemporaryDirectory directory;
};

TEST_F(Palette, TextColourIsTheBrightestOrWhiteWhenTheScreenIsDark)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::uint16_t>> colours;
        int want_text_colour;
        bool want_white_15;
    };
    // Sums: 0x23FF gives 140 and 0x27FF gives 142, so 140 is the highest sum still counted as
    // dark. 0x37FF and 0x7FED both give 150.
    const Case cases[] = {
        {"all black", {}, 15, true},
        {"brightest 140 is dark", {{5, 0x23FF}, {9, 0x0421}}, 15, true},
        {"brightest 142 is not", {{5, 0x0421}, {9, 0x27FF}, {12, 0x27FF}}, 9, false},
        {"ties go to the lowest colour", {{3, 0x37FF}, {7, 0x7FED}}, 3, false}, // both 150
        {"colour 15 itself", {{15, 0x7FFF}, {3, 0x03FF}}, 15, false},
        {"colour 255, the last word", {{3, 0x7BDE}, {255, 0x7FFF}}, 255, false}, // 180 below 186
        {"word 0 is ignored", {{0, 0x7FFF}}, 15, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint16_t> words(256, 0);
        for (auto [n, word] : c.colours) words[n] = word;
        load(words);
        EXPECT_EQ(text_colour, c.want_text_colour) << c.name;
        const ColourRegister r15 = ColourRegisters[15];
        if (c.want_white_15) {
            // On a dark screen, register 15's three components must add up to 3*63.
            EXPECT_EQ(r15.red + r15.green + r15.blue, 3 * 63) << c.name;
        } else {
            const PaletteEntry e = convert_colour_word(words[15]);
            EXPECT_EQ(r15.red, e.red) << c.name;
            EXPECT_EQ(r15.blue, e.blue) << c.name;
        }
        // Every register from 1 to 255 other than 15 must hold the converted colour word.
        for (int n = 1; n < 256; ++n) {
            if (n == 15) continue;
            const PaletteEntry e = convert_colour_word(words[n]);
            ASSERT_EQ(ColourRegisters[n].red, e.red) << c.name << " register " << n;
            ASSERT_EQ(ColourRegisters[n].green, e.green) << c.name << " register " << n;
            ASSERT_EQ(ColourRegisters[n].blue, e.blue) << c.name << " register " << n;
        }
        // Register 0 stays black even when word 0 is bright.
        EXPECT_EQ(ColourRegisters[0].red + ColourRegisters[0].green + ColourRegisters[0].blue, 0) << c.name;
        reset_test_host();
    }
}
} // namespace
