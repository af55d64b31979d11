/*
 * Checks parse_command_line against the program's rules, feeding it argument lists built the way
 * main receives them. Each test reads the resulting request (run, help, version or usage_error)
 * and, for runs, the parsed ExportOptions. The tests cover the defaults, the equal spellings of
 * each option, when the map picture is implied, and the exact text of every usage error. They also
 * cover the Tiled, region, palette and change-list options with the tile sheets they imply, and
 * every allowed scale. PrintTo lets GoogleTest show a failing ExportOptions field by field.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "parvane-export/export_options.h"

// Printed when a comparison fails, instead of the record's bytes.
void PrintTo(const ExportOptions& o, std::ostream* out)
{
    *out << "{" << o.state << ", " << o.map << ", " << o.tiles << ", " << o.palette << ", " << o.overview << ", scale "
         << o.scale << (o.quiet ? ", quiet}" : "}");
}

namespace {
// Builds a real argv from the copied list: the program name, pointers into its strings, then a
// null. The pointers stay valid through the call because the strings are not changed once they are
// taken.
CommandLine parse(std::vector<std::string> arguments)
{
    // argv[0] is the program name, as main gets it, so the first real argument lands at argv[1].
    arguments.insert(arguments.begin(), "parvane-export");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // main's argv ends with a null pointer; the count passed below leaves it out.
    argv.push_back(nullptr);
    return parse_command_line(static_cast<int>(arguments.size()), argv.data());
}

TEST(ExportOptions, DefaultsWithoutArguments)
{
    const CommandLine command = parse({});
    EXPECT_EQ(command.request, Request::run);
    // With no arguments the state is som.zs4 and only the map is written, to map.png, at scale 1
    // and not quiet; an empty name means that output is not written.
    EXPECT_EQ(command.options, (ExportOptions{"som.zs4", "map.png", "", "", "", 1, false}));
}

TEST(ExportOptions, ShortLongAndAttachedFormsAndTheStateAnywhere)
{
    const ExportOptions wanted{"world.zs4", "m.png", "t.png", "p.png", "o.png", 8, true};
    // The same request spelt three ways: separate values with the state last, --name=value forms
    // with the state first, and bundled short options. In the bundled form, -qom.png reads as -q
    // and then -o with m.png attached, and -- ends the options so that what follows is the state.
    const std::vector<std::string> forms[] = {
        {"-q", "-o", "m.png", "--tiles", "t.png", "--palette=p.png", "--overview", "o.png", "--scale", "8",
         "world.zs4"},
        {"world.zs4", "--output=m.png", "--quiet", "--tiles=t.png", "--palette", "p.png", "--overview=o.png",
         "--scale=8"},
        {"-qom.png", "--tiles=t.png", "--palette=p.png", "--overview=o.png", "--scale=8", "--", "world.zs4"},
    };
    for (const std::vector<std::string>& arguments : forms) {
        const CommandLine command = parse(arguments);
        ASSERT_EQ(command.request, Request::run) << command.error;
        // front() tells which of the three forms failed.
        EXPECT_EQ(command.options, wanted) << arguments.front();
    }
}

// The map is written when -o asks for it, or when no other picture is asked for.
TEST(ExportOptions, TheMapOnlyWhenAskedOrAlone)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string map;
    };
    // -q and --scale ask for no picture, so the default map stays; --tiles, --palette or
    // --overview drop it unless -o is given too. A map of '-' means standard output, while './-'
    // names a file and so does not clash with --tiles on standard output.
    const Case cases[] = {
        {{}, "map.png"},
        {{"-q", "--scale", "2"}, "map.png"},
        {{"--tiles", "t.png"}, ""},
        {{"--palette", "p.png", "--overview", "o.png"}, ""},
        {{"--overview", "o.png", "-o", "m.png"}, "m.png"},
        {{"-o", "-"}, "-"},
        {{"-o", "./-", "--tiles", "-"}, "./-"}, // a file named "-" beside standard output
    };
    for (const Case& c : cases) {
        const CommandLine command = parse(c.arguments);
        ASSERT_EQ(command.request, Request::run) << command.error;
        EXPECT_EQ(command.options.map, c.map) << c.arguments.size();
    }
}

TEST(ExportOptions, HelpAndVersionWinOverEverythingValid)
{
    EXPECT_EQ(parse({"-h"}).request, Request::help);
    // --help still wins when it comes after a valid option and the state.
    EXPECT_EQ(parse({"--scale", "2", "--help", "x.zs4"}).request, Request::help);
    EXPECT_EQ(parse({"--version"}).request, Request::version);
    EXPECT_EQ(parse({"--scale", "9", "--help"}).request, Request::usage_error) << "an error before --help still counts";
}

TEST(ExportOptions, UsageErrorsNameWhatWasWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Each message quotes the argument as written. A scale must be plain digits from 1 to 8, so a
    // sign, a suffix, a leading zero or an empty value fails. Outputs clash once paths are
    // normalised (./same.png, a/../same.png), and '-' twice clashes too. A Tiled map implies a
    // stem.tiles.png sheet beside it that can clash with other outputs. Palettes are judged by the
    // last extension, --since and --changes each need the other, and the change list counts as an
    // output.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--quiet", "-qx"}, "unknown option '-x'"},
        {{"--quiet=yes"}, "option '--quiet' takes no value"},
        {{"-o"}, "option '-o' needs a value"},
        {{"--output"}, "option '--output' needs a value"},
        {{"--tiles"}, "option '--tiles' needs a value"},
        {{"--scale"}, "option '--scale' needs a value"},
        {{"--scale", "0"}, "invalid scale '0' (a whole number from 1 to 8)"},
        {{"--scale", "9"}, "invalid scale '9' (a whole number from 1 to 8)"},
        {{"--scale", "-1"}, "invalid scale '-1' (a whole number from 1 to 8)"},
        {{"--scale", "2x"}, "invalid scale '2x' (a whole number from 1 to 8)"},
        {{"--scale", "02"}, "invalid scale '02' (a whole number from 1 to 8)"},
        {{"--scale="}, "invalid scale '' (a whole number from 1 to 8)"},
        {{"a.zs4", "b.zs4"}, "more than one save state given ('b.zs4')"},
        {{"-o", ""}, "empty file name"},
        {{""}, "empty file name"},
        {{"--tiles", ""}, "empty file name"},
        {{"--palette="}, "empty file name"},
        {{"-o", "m.png", "--overview", ""}, "empty file name"},
        {{"-o", "same.png", "--tiles", "same.png"}, "the same output given twice ('same.png' and 'same.png')"},
        {{"-o", "same.png", "--tiles", "./same.png"}, "the same output given twice ('same.png' and './same.png')"},
        {{"--palette", "a/../same.png", "--overview", "same.png"},
         "the same output given twice ('a/../same.png' and 'same.png')"},
        {{"--tiles", "-", "--overview", "-"}, "the same output given twice ('-' and '-')"},
        {{"--tiles", "t.png", "--palette", "p.png", "--overview", "t.png"},
         "the same output given twice ('t.png' and 't.png')"},
        {{"--tmx"}, "option '--tmx' needs a value"},
        {{"--tmj="}, "empty file name"},
        {{"--tmx", "-"}, "a Tiled map is not written to standard output; its tile sheet needs a folder"},
        {{"--tmj", "./-", "--tiles", "-"},
         "a Tiled map's tile sheet is not written to standard output; it needs a name"},
        {{"--tmx", "w.tmx", "--overview", "w.tiles.png"},
         "the same output given twice ('w.tiles.png' and 'w.tiles.png')"},
        {{"--tmx", "a/w.tmx", "--tmj", "a/w.tmj", "--tiles", "a/w.tmx"},
         "the same output given twice ('a/w.tmx' and 'a/w.tmx')"},
        {{"--region", "1,1"}, "invalid region '1,1' (COL,ROW,COLSxROWS, as 10,4,40x24)"},
        {{"--view", "1,1,1x1"}, "invalid view '1,1,1x1' (COL,ROW of a cell, as 300,50)"},
        {{"--region", "1,1,1x1", "--region", "2,2,2x2"}, "a region given twice (by '--region' or '--view')"},
        {{"--view", "1,1", "--view", "1,1"}, "a region given twice (by '--region' or '--view')"},
        {{"--palette", "colours.txt"}, "unknown palette format '.txt' (.png, .gpl, .pal or .act)"},
        {{"--palette", "p.gpl.bak"}, "unknown palette format '.bak' (.png, .gpl, .pal or .act)"},
        {{"--transparent=1"}, "option '--transparent' takes no value"},
        {{"--since", "old.zs4"}, "option '--since' needs '--changes'"},
        {{"--changes", "c.csv", "-o", "m.png"}, "option '--changes' needs '--since'"},
        {{"--since", "old.zs4", "--changes", "c.csv", "-o", "c.csv"},
         "the same output given twice ('c.csv' and 'c.csv')"},
    };
    for (const Case& c : cases) {
        const CommandLine command = parse(c.arguments);
        // c.error is printed on a wrong request so the failing case can be found; the message is
        // checked either way.
        EXPECT_EQ(command.request, Request::usage_error) << c.error;
        EXPECT_EQ(command.error, c.error);
    }
}

// The new outputs and what they ask of the map; only --changes asks for no map.
TEST(ExportOptions, TiledMapsPartsPalettesTransparencyAndChanges)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string map, tmx, tmj, since, changes;
        MapPart part;
        bool transparent;
        std::vector<std::string> sheets; // the tile sheets written beside the Tiled maps
    };
    // A Tiled map alone asks for no map picture. Its sheet takes the map's folder and stem:
    // a/w.tmx and a/./w.tmj share one a/w.tiles.png, different stems give two, and --tiles leaves
    // none implied. --region and --view keep the default map.png, --changes alone drops it, and
    // the palette extension is matched without regard to case.
    const Case cases[] = {
        {{"--tmx", "w.tmx"}, "", "w.tmx", "", "", "", {}, false, {"w.tiles.png"}},
        {{"--tmx", "a/w.tmx", "--tmj", "a/./w.tmj"}, "", "a/w.tmx", "a/./w.tmj", "", "", {}, false, {"a/w.tiles.png"}},
        {{"--tmx", "w.tmx", "--tmj", "x.tmj"}, "", "w.tmx", "x.tmj", "", "", {}, false, {"w.tiles.png", "x.tiles.png"}},
        {{"--tmj", "w", "--tiles", "t.png"}, "", "", "w", "", "", {}, false, {}},
        {{"--region", "1,2,3x4", "--transparent"},
         "map.png",
         "",
         "",
         "",
         "",
         {PartKind::region, {1, 2, 3, 4}, 0, 0},
         true,
         {}},
        {{"--view=7,8", "-o", "v.png"}, "v.png", "", "", "", "", {PartKind::view, {}, 7, 8}, false, {}},
        {{"--since", "old.zs4", "--changes", "c.csv"}, "", "", "", "old.zs4", "c.csv", {}, false, {}},
        {{"--since=old.zs4", "--changes=-", "-o", "m.png"}, "m.png", "", "", "old.zs4", "-", {}, false, {}},
        {{"--palette", "p.GPL"}, "", "", "", "", "", {}, false, {}},
    };
    for (const Case& c : cases) {
        const CommandLine command = parse(c.arguments);
        ASSERT_EQ(command.request, Request::run) << c.arguments[0] << ": " << command.error;
        const ExportOptions& o = command.options;
        EXPECT_EQ(o.map, c.map) << c.arguments[0];
        EXPECT_EQ(o.tmx, c.tmx) << c.arguments[0];
        EXPECT_EQ(o.tmj, c.tmj) << c.arguments[0];
        EXPECT_EQ(o.since, c.since) << c.arguments[0];
        EXPECT_EQ(o.changes, c.changes) << c.arguments[0];
        // {} is the part when neither --region nor --view is given. A region keeps its four
        // numbers in order in the second field, and a view keeps its two numbers in the last two
        // fields.
        EXPECT_EQ(o.part, c.part) << c.arguments[0];
        EXPECT_EQ(o.transparent, c.transparent) << c.arguments[0];
        // implicit_tile_sheets gives the sheets written beside the Tiled maps; two maps with one
        // stem yield one sheet.
        EXPECT_EQ(implicit_tile_sheets(o), c.sheets) << c.arguments[0];
    }
}

TEST(ExportOptions, EveryScaleInRange)
{
    // Each value from min_scale to max_scale, written with to_string, must parse back to itself.
    for (int scale = min_scale; scale <= max_scale; ++scale) {
        const CommandLine command = parse({"--scale", std::to_string(scale)});
        ASSERT_EQ(command.request, Request::run);
        EXPECT_EQ(command.options.scale, scale);
    }
}
} // namespace
