/*
 * Checks the map options' readers on their own: read_map_offset and read_map_size take an option's
 * text into MapOptions, read_map_option picks between them by option code, map_options_error
 * judges the options given together, and chosen_layout turns them into a SaveStateLayout. A
 * refused value returns the message and leaves MapOptions as it was.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "import/map_options.h"

// Lets a failed EXPECT_EQ print the options' fields in place of raw bytes.
void PrintTo(const MapOptions& o, std::ostream* out)
{
    *out << "{plane " << o.plane << ", offset " << o.has_offset << " " << o.offset << ", size " << o.has_size << " "
         << o.cols << "x" << o.rows << "}";
}

namespace {
// The hints end the messages, after the quoted text.
const std::string offset_hint = "' (a number below 16777216, decimal or 0x-hex)";
const std::string size_hint = "' (COLSxROWS, each 1 to 32767, at most 65536 cells)";

TEST(MapOptions, OffsetsDecimalOrHexBelow16MiB)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> offset; // none: refused
    };
    // A leading 0 is decimal, so 010 is 10; 16777215, or 0xFFFFFF, is the highest offset taken;
    // signs, even -0, spaces and any trailing letters are refused, and so is a number too long for
    // any integer.
    const Case cases[] = {
        {"0", 0},
        {"68627", 68627},
        {"0x10C13", 0x10C13},
        {"0X10c13", 0x10C13},
        {"010", 10},
        {"16777215", 16777215},
        {"0xFFFFFF", 0xFFFFFF},
        {"16777216", std::nullopt},
        {"0x1000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0xFFFFFFFFFFFFFFFFFFFF", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"0x-1", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12k", std::nullopt},
        {"0x12g", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases) {
        MapOptions options;
        const std::string error = read_map_offset(c.text, options);
        if (c.offset) {
            EXPECT_EQ(error, "") << c.text;
            // The fields run plane, has_offset, offset, has_size, cols, rows, so only the offset
            // and its flag are set.
            EXPECT_EQ(options, (MapOptions{false, true, *c.offset, false, 0, 0})) << c.text;
        } else {
            EXPECT_EQ(error, "invalid map offset '" + std::string(c.text) + offset_hint);
            EXPECT_EQ(options, MapOptions{}) << c.text << ": a refused value changes nothing";
        }
    }
}

TEST(MapOptions, SizesEachSide1To32767AndAtMost65536Cells)
{
    struct Case {
        const char* text;
        std::int16_t cols, rows; // 0 x 0: refused
    };
    // 32767 x 2 is 65534 cells and is taken, 32767 x 3 is 98301 and is refused; only a lowercase x
    // separates, and a third part is refused.
    const Case cases[] = {
        {"64x64", 64, 64},
        {"300x200", 300, 200},
        {"1x1", 1, 1},
        {"32767x2", 32767, 2},
        {"2x32767", 2, 32767},
        {"256x256", 256, 256},
        {"65536x1", 0, 0}, // a side past 32767
        {"32768x1", 0, 0},
        {"257x256", 0, 0}, // 65792 cells
        {"32767x3", 0, 0},
        {"0x5", 0, 0},
        {"5x0", 0, 0},
        {"12x", 0, 0},
        {"x12", 0, 0},
        {"x", 0, 0},
        {"", 0, 0},
        {"12", 0, 0},
        {"12X12", 0, 0},
        {"-1x5", 0, 0},
        {"5x-1", 0, 0},
        {"1x2x3", 0, 0},
        {"0x10x10", 0, 0},
        {"10 x10", 0, 0},
        {"99999999999999999999x1", 0, 0},
    };
    for (const Case& c : cases) {
        MapOptions options;
        const std::string error = read_map_size(c.text, options);
        if (c.cols != 0) {
            EXPECT_EQ(error, "") << c.text;
            EXPECT_EQ(options, (MapOptions{false, false, 0, true, c.cols, c.rows})) << c.text;
        } else {
            EXPECT_EQ(error, "invalid map size '" + std::string(c.text) + size_hint);
            // The refused size leaves cols and rows at 0.
            EXPECT_EQ(options, MapOptions{}) << c.text << ": a refused value changes nothing";
        }
    }
}

// The plane option takes no value, so nullptr is passed; each code reads its value with its own
// reader and sets its own fields.
TEST(MapOptions, EachOptionByItsCode)
{
    MapOptions options;
    EXPECT_EQ(read_map_option(plane_option, nullptr, options), "");
    EXPECT_EQ(read_map_option(map_at_option, "0x10", options), "");
    EXPECT_EQ(read_map_option(map_size_option, "2x3", options), "");
    EXPECT_EQ(options, (MapOptions{true, true, 16, true, 2, 3}));
    // A size's text is refused as an offset and an offset's text as a size, each with its own
    // option's message.
    EXPECT_EQ(read_map_option(map_at_option, "2x3", options),
              "invalid map offset '2x3' (a number below 16777216, decimal or 0x-hex)");
    EXPECT_EQ(read_map_option(map_size_option, "16", options),
              "invalid map size '16' (COLSxROWS, each 1 to 32767, at most 65536 cells)");
}

TEST(MapOptions, TheOptionsTogether)
{
    struct Case {
        MapOptions options;
        const char* error;
    };
    // Plane with both the others reports the offset first; an offset or a size alone asks for the
    // other.
    const Case cases[] = {
        {{}, ""},
        {{true, false, 0, false, 0, 0}, ""},
        {{false, true, 5, true, 2, 2}, ""},
        {{true, true, 5, true, 2, 2}, "--plane and --map-at cannot be given together"},
        {{true, true, 5, false, 0, 0}, "--plane and --map-at cannot be given together"},
        {{true, false, 0, true, 2, 2}, "--plane and --map-size cannot be given together"},
        {{false, true, 5, false, 0, 0}, "--map-at needs --map-size"},
        {{false, false, 0, true, 2, 2}, "--map-size needs --map-at"},
    };
    for (const Case& c : cases) EXPECT_EQ(map_options_error(c.options), c.error);
}

// No options keep the default layout; the plane and an offset with a size each give the layout of
// their own kind, with the offset and size passed as given.
TEST(MapOptions, TheLayoutTheyChoose)
{
    EXPECT_EQ(chosen_layout({}), SaveStateLayout{});
    EXPECT_EQ(chosen_layout({true, false, 0, false, 0, 0}), plane_layout());
    EXPECT_EQ(chosen_layout({false, true, 0x3000, true, 64, 32}), map_at_layout(0x3000, 64, 32));
}
} // namespace
