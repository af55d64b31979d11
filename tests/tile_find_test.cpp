/*
 * Drives the viewer's main loop through scripted keys, pointer events and saves, then checks what
 * ends on screen: the map view with its tile mark and grid, the overview, the tile page, the help
 * screen, or the program's end. run_inputs turns a case's inputs into keyboard polls and queues
 * pointer events and file news on the test host at the poll each belongs to. start writes a save
 * state, runs start-up and can page the view to a cell before the inputs. check compares the
 * scroll position, velocity, window title and the screen's pixels and text with the case. Separate
 * tests check the help text's size, count_tile_cells against a plain count, and that moves under a
 * mark and grid match a full redraw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "core/blocks.h"
#include "core/main_loop.h"
#include "core/scroll_model.h"
#include "core/tile_mark.h"
#include "import/colour_import.h"
#include "platform/keyboard.h"
#include "platform/screen_memory.h"
#include "render/help_screen.h"
#include "render/overview.h"
#include "render/tile_image_cache.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
// Only move can report the pointer off the picture, through its fourth field. Press and release
// carry a button number, which the cases use as 1 for a left click and 3 for a right one.
PointerEvent move(int x, int y, bool on_picture = true) { return {PointerAction::move, x, y, on_picture}; }
PointerEvent press(int x, int y, int button) { return {PointerAction::press, x, y, true, button}; }
PointerEvent release(int x, int y, int button) { return {PointerAction::release, x, y, true, button}; }

// Lower and upper case are distinct keys here: M clears the mark and N searches backwards, as the
// cases below expect.
const Key m{"m"}, M{"M"}, n{"n"}, N{"N"}, g{"g"};

// Tile 200 only at these cells, every other cell as in the patterned state: near the
// map's first cell, in its middle, and two near its last corner, where neither can come
// to the view's centre.
constexpr MapCell rare_cells[] = {{0, 3}, {50, 300}, {100, 500}, {101, 510}};
constexpr std::uint8_t rare_tile = 200;

SaveState finding_state()
{
    SaveState state = patterned_save_state();
    // Cells that already hold the rare tile become rare_tile + 1, which is 201. After the next
    // loop the rare tile is found at the four rare_cells and nowhere else, so n and N have exactly
    // four stops.
    for (std::uint8_t& cell : state.map)
        if (cell == rare_tile) cell = rare_tile + 1;
    for (MapCell cell : rare_cells) state.set_cell(cell.row, cell.col, rare_tile);
    return state;
}

SaveState coloured_state()
{
    SaveState state = patterned_save_state();
    state.colours.resize(256);
    // All 256 colour entries get a fixed pattern. Entry 17 is then set to 0x1E2B, the value the
    // tile page case reads back when the pointer is over colour 17.
    for (int n = 0; n < 256; ++n) state.colours[n] = static_cast<std::uint16_t>((n * 0x0123) & 0x3DEF);
    state.colours[17] = 0x1E2B;
    return state;
}

// A save state written while the viewer runs: other tiles, other cells; the colours stay,
// and with them text_colour: the marks must follow the tiles alone.
SaveState resaved_state()
{
    // Built on coloured_state, so the colours, and text_colour drawn from them, stay as before the
    // save.
    SaveState state = coloured_state();
    // Rewrites the odd byte of each of the 64 two-byte entries in each tile's 128 vram bytes.
    // These are the bytes expected_tile_page and the tile image cache read. The new values fall in
    // 1 to 250, so every tile image changes.
    for (int t = 0; t < 256; ++t)
        for (int p = 0; p < 64; ++p)
            state.vram[128 * t + 2 * p + 1] = static_cast<std::uint8_t>(1 + (t * 11 + p * 5) % 250);
    // Rewrites all 102 × 512 map cells with a new pattern, so the marked tile's cells move after
    // the save.
    for (int r = 0; r < 102; ++r)
        for (int c = 0; c < 512; ++c) state.set_cell(r, c, static_cast<std::uint8_t>(r * 13 + c * 7 + 5));
    return state;
}

// The state saved in a case: the file now holds it, its news comes at this input's poll.
struct Save {};
using Input = std::variant<Key, PointerEvent, Save>;

// Every input takes one poll of the keyboard: a key, or a pointer event or a save's news
// that comes with an empty poll, so the screens that wait for keys see them in order too.
void run_inputs(const std::vector<Input>& inputs)
{
    std::deque<Key> script;
    for (const Input& input : inputs) {
        // The poll this input is seen at is the polls already taken, plus the entries queued so
        // far, plus one. With 3 polls taken and two keys queued, a pointer event is tagged for
        // poll 6, and the empty key pushed below fills that poll.
        const int poll = test_host.polls + static_cast<int>(script.size()) + 1;
        // A key takes its own poll directly and needs no empty key.
        if (const Key* key = std::get_if<Key>(&input)) {
            script.push_back(*key);
            continue;
        }
        if (const PointerEvent* event = std::get_if<PointerEvent>(&input)) {
            test_host.pointer.push_back({poll, *event});
        } else {
            // The file is written before its news is queued, so it already holds resaved_state
            // when that news comes.
            write_file("som.zs4", resaved_state().bytes());
            test_host.news_to_come.push_back({poll, false, FileNews{true, true}});
        }
        // The empty key gives the pointer event or the news a poll of its own, so later keys still
        // arrive one poll apart and in order.
        script.push_back(keys::nothing);
    }
    run_main_loop(std::move(script));
}

// The screen a case expects when its inputs are done; ended means the loop threw ProgramEnded.
enum class Shown { map, overview, tile_page, help, ended };

struct Case {
    const char* name;
    std::vector<Input> inputs;
    Shown shown = Shown::map;
    // Default view position for cases that set no start: start_tile also takes row 39 and column
    // 236 as the start view's top left.
    int top_row = 39, left_col = 236;
    std::optional<int> mark{}; // the marked tile
    bool grid = false;
    std::string note{};                 // the map view: columns 16 to 39 of the status row
    std::optional<MapCell> start{};     // the window's place before the inputs
    bool moving = false;                // an axis still has a velocity
    bool finding = false;               // from finding_state, not the patterned state
    int cursor = 0;                     // the tile page's chosen tile
    std::string status{};               // the tile page: columns 1 to 39 of the status row, if not the cursor's
    std::optional<std::string> title{}; // the window's title after "Parvane - som.zs4"
    std::string readout{};              // the map view: columns 1 to 15 of the status row, if given
};

// A case on finding_state from (38, 280), whose centre cell is the rare tile's (50, 300).
Case on_finding_state(Case c)
{
    // The centre cell lies 12 rows and 20 columns in from the top left, the same offsets centre
    // uses at pixel (160, 96): 38 + 12 = 50 and 280 + 20 = 300.
    c.start = MapCell{38, 280};
    c.finding = true;
    return c;
}

std::string padded(const std::string& text, std::size_t columns)
{
    // text must be no longer than columns; the result is exactly columns characters.
    return text + std::string(columns - text.size(), ' ');
}

// The tile page of a state below its labels: tiles, squares and the cursor's frame on colour 0.
std::vector<std::uint8_t> expected_tile_page(const SaveState& state, int cursor)
{
    // One byte per pixel, 320 wide and 192 rows, all colour 0. The first 16 rows are cut off
    // before returning.
    std::vector<std::uint8_t> page(320 * 192, 0);
    for (int i = 0; i < 256; ++i) {
        // Tile images and colour squares share a 9-pixel pitch in 16 columns of 16. Each square
        // sits 159 pixels right of its tile. For tile 17 this gives the image at x 18, the square
        // at x 177, both at y 34.
        const int tx = 9 + 9 * (i % 16), cx = 168 + 9 * (i % 16), y = 25 + 9 * (i / 16);
        for (int p = 0; p < 64; ++p) {
            // Pixel p of tile i is the odd byte of its p-th two-byte entry; the colour square is
            // filled with index i itself.
            page[320 * (y + p / 8) + tx + p % 8] = state.vram[128 * i + 2 * p + 1];
            page[320 * (y + p / 8) + cx + p % 8] = static_cast<std::uint8_t>(i);
        }
    }
    const int x = 9 + 9 * (cursor % 16), y = 25 + 9 * (cursor / 16);
    // A one-pixel frame in text_colour around the cursor's 8×8 image, from -1 to 8 on both axes.
    // It lies in the gaps between tiles.
    for (int d = -1; d <= 8; ++d) {
        for (int edge : {-1, 8}) {
            page[320 * (y + edge) + x + d] = static_cast<std::uint8_t>(text_colour);
            page[320 * (y + d) + x + edge] = static_cast<std::uint8_t>(text_colour);
        }
    }
    page.erase(page.begin(), page.begin() + 320 * 16); // the label rows are read as text
    return page;
}

class TileFind : public ::testing::Test {
protected:
    void TearDown() override { reset_test_host(); }

    void start(const SaveState& state, std::optional<MapCell> at = std::nullopt)
    {
        write_file("som.zs4", state.bytes());
        run_start_up();
        // page_move takes offsets from the current position, so the start-up position is
        // subtracted. Going from (39, 236) to (38, 280) moves by -1 rows and +44 columns.
        if (at)
            page_move(static_cast<std::int16_t>(at->row - scroll.top_row),
                      static_cast<std::int16_t>(at->col - scroll.left_col));
        // Runs the loop once with no keys, so each case starts from the moved view rather than
        // from start-up.
        run_main_loop({});
    }

    void check(const Case& c, const SaveState& state, std::optional<int> ended)
    {
        // A case expects an end exactly when the loop threw. For an end, only status 0, a closed
        // window and empty console output are checked.
        EXPECT_EQ(ended.has_value(), c.shown == Shown::ended);
        if (ended) {
            EXPECT_EQ(*ended, 0);
            EXPECT_FALSE(test_host.window_open);
            EXPECT_EQ(test_host.console, "") << "nothing said";
            return;
        }
        EXPECT_EQ(scroll.top_row, c.top_row);
        EXPECT_EQ(scroll.left_col, c.left_col);
        // Moving means either axis still has a velocity.
        EXPECT_EQ(scroll.row_velocity != 0 || scroll.col_velocity != 0, c.moving);
        if (c.title) {
            EXPECT_EQ(test_host.window_title, "Parvane - som.zs4" + *c.title);
        }
        switch (c.shown) {
        case Shown::map:
            // No redraw may be left pending when the map's pixels are compared.
            EXPECT_EQ(RedrawFlags, 0);
            EXPECT_EQ(picture_difference(screen_view(), expected_marked_view(c.top_row, c.left_col, c.mark, c.grid)),
                      "same");
            // Columns 16 to 39 are 24 columns, so the note is padded to 24.
            EXPECT_EQ(screen_text(25, 16, 39), padded(c.note, 24));
            if (!c.readout.empty()) {
                EXPECT_EQ(screen_text(25, 1, 15), c.readout);
            }
            break;
        case Shown::overview: check_overview(c.mark, state); break;
        case Shown::tile_page: {
            EXPECT_EQ(screen_text(1), std::string(40, ' '));
            EXPECT_EQ(screen_text(2), " Tiles" + std::string(15, ' ') + "Colours" + std::string(12, ' '));
            // Screen rows 16 to 191, matching expected_tile_page once it has dropped its first 16
            // rows.
            const std::vector<std::uint8_t> below_labels(ScreenPixels + 320 * 16, ScreenPixels + 320 * 192);
            EXPECT_EQ(picture_difference(below_labels, expected_tile_page(state, c.cursor)), "same");
            // Columns 1 to 39 of the status row, padded to 39.
            EXPECT_EQ(screen_text(25, 1, 39), padded(c.status, 39));
            break;
        }
        case Shown::help: check_help(); break;
        case Shown::ended: break;
        }
    }

    // Each map cell's pixel in its tile's colour, the marked tile's in text_colour; the
    // frame and the blank rows as the overview draws them without a mark.
    static void check_overview(std::optional<int> mark, const SaveState& state)
    {
        // The whole 320 × 200 screen, 64000 pixels.
        EXPECT_EQ(picture_difference({ScreenPixels, ScreenPixels + 64000}, expected_overview(state.map.data(), mark)),
                  "same");
        if (mark) {
            int marked_pixels = 0;
            // The overview draws the map's 102 rows one pixel each from screen row 45. Screen
            // column x shows map column 96 + x, so 320 of the 512 columns are seen.
            for (int y = 45; y < 45 + 102; ++y)
                for (int x = 0; x < 320; ++x)
                    marked_pixels += !on_start_view_frame(x, y) && state.map[512 * (y - 45) + 96 + x] == *mark;
            // Makes sure the mark actually appears, so the comparison above is not met by a view
            // with no marked cells.
            EXPECT_GT(marked_pixels, 0) << "the case shows marked cells";
        }
    }

    // Every key and pointer action named, in lines of the screen's width, nothing else drawn.
    static void check_help()
    {
        std::string text;
        for (int row = 1; row <= 24; ++row) {
            const std::string line = screen_text(row);
            // A '?' may appear on a line only as part of "F1 ?".
            EXPECT_EQ(line.find('?', 0) == std::string::npos || line.find("F1 ?") != std::string::npos, true) << line;
            EXPECT_EQ(line[0], ' ') << "from column 2";
            text += line + "\n";
        }
        // Single-letter keys are sought as "\n x ": a line start, its blank first column, then the
        // letter and a space. A letter inside a word therefore does not count.
        for (const char* named :
             {"Arrows",    "PgUp PgDn", "Home End", "Space",      "Esc q",     "Ctrl+Q",      "Ctrl+W", "F1 ?",
              "\n t ",     "\n m ",     "\n M ",    "n N",        "\n g ",     "- +",         "\n : ",  "Ctrl+C",
              "Alt+Enter", "F11",       "Wheel",    "Ctrl+wheel", "Left drag", "Right click", "Enter",  "click"})
            EXPECT_NE(text.find(named), std::string::npos) << named << " in\n" << text;
        EXPECT_EQ(screen_text(25), std::string(40, ' '));
        // Text column 1 is the first 8 pixel columns of every row.
        for (int y = 0; y < 200; ++y)
            for (int x : {0, 1, 2, 3, 4, 5, 6, 7}) ASSERT_EQ(ScreenPixels[320 * y + x], 0) << "column 1 stays blank";
    }

    TemporaryDirectory directory;
};

// The tile of the view cell at screen pixel (x, y) at the start position.
int start_tile(const SaveState& state, int x, int y) { return state.map[512 * (39 + y / 8) + 236 + x / 8]; }

// A pixel inside tile t's square on the tile page, and inside colour c's.
PointerEvent over_tile(int t, int button = 0, PointerAction action = PointerAction::move)
{
    // An offset of (3, 5) stays inside the 8×8 image and away from the gaps. Tile 37, row 2 and
    // column 5, gives (9 + 45 + 3, 25 + 18 + 5) = (57, 48).
    return {action, 9 + 9 * (t % 16) + 3, 25 + 9 * (t / 16) + 5, true, button};
}
// Offset 7 on the square's top row stays inside colour c's square. Colour 17 gives (168 + 9 + 7,
// 25 + 9) = (184, 34).
PointerEvent over_colour(int c) { return {PointerAction::move, 168 + 9 * (c % 16) + 7, 25 + 9 * (c / 16), true}; }

TEST_F(TileFind, EveryWayToFindATileOnTheTestHost)
{
    const SaveState pattern = coloured_state();
    const SaveState finding = finding_state();
    const SaveState resaved = resaved_state();
    // Pixel (160, 96) is cell row 39 + 12, column 236 + 20.
    const int centre = start_tile(pattern, 8 * 20, 8 * 12);
    // Pixel (45, 58) is cell row 39 + 7, column 236 + 5; pixel (300, 10) below is row 40, column
    // 236 + 37.
    const int pointed = start_tile(pattern, 45, 58);
    const int clicked = start_tile(pattern, 300, 10);
    // With the view at (0, 0), its centre cell is row 12, column 20.
    const int corner = state_tile(pattern, {12, 20});
    const Key enter{"\r"}, ctrl_q{"\x11"}, ctrl_w{"\x17"}, f1{'\0', static_cast<char>(scan::f1)}, t{"t"};
    // The map view's note counts the tile's cells in the patterned state.
    auto note = [&](int tile) {
        return "Tile " + std::to_string(tile) + ": " + std::to_string(state_count(pattern, tile)) + " cells";
    };
    // The tile page's status counts in the state shown, with two hex digits: tile 17 reads "Tile
    // 17 (0x11): ... cells".
    auto page_status = [&](int tile, const SaveState& state) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X", tile);
        return "Tile " + std::to_string(tile) + " (0x" + hex + "): " + std::to_string(state_count(state, tile)) +
               " cells";
    };
    // On the tile page the cursor moves 1 across and 16 down. From tile 0, Right then Down gives
    // 17. Four PgDn stop at row 15, tile 240, where Down stays and Right gives 241.
    const std::vector<Case> cases = {
        // The mark, set in each of three ways and cleared.
        {.name = "m with the pointer away marks the centre cell's tile",
         .inputs = {m},
         .mark = centre,
         .note = note(centre)},
        {.name = "m marks the tile under the pointer",
         .inputs = {move(45, 58), m},
         .mark = pointed,
         .note = note(pointed)},
        {.name = "m with the pointer on the status row marks the centre's",
         .inputs = {move(45, 195), m},
         .mark = centre,
         .note = note(centre)},
        {.name = "m with the pointer gone marks the centre's",
         .inputs = {move(45, 58, false), m},
         .mark = centre,
         .note = note(centre)},
        {.name = "a right click marks the clicked cell's tile",
         .inputs = {press(300, 10, 3), release(300, 10, 3)},
         .mark = clicked,
         .note = note(clicked)},
        {.name = "a left click marks nothing", .inputs = {press(300, 10, 1), release(300, 10, 1)}},
        {.name = "Enter on the tile page marks the chosen tile",
         .inputs = {t, keys::right, keys::down, enter},
         .mark = 17,
         .note = note(17)},
        {.name = "a click on the tile page marks the tile clicked",
         .inputs = {t, over_tile(37), over_tile(37, 1, PointerAction::press), over_tile(37, 1, PointerAction::release)},
         .mark = 37,
         .note = note(37)},
        {.name = "a mark at another position",
         .inputs = {m},
         .top_row = 0,
         .left_col = 0,
         .mark = corner,
         .note = note(corner),
         .start = MapCell{0, 0}},
        {.name = "m on the marked tile clears it", .inputs = {m, m}},
        {.name = "M clears it", .inputs = {move(45, 58), m, M}},
        {.name = "Right is not M", .inputs = {m, keys::right}, .mark = centre, .moving = true},
        {.name = "M without a mark does nothing", .inputs = {M}},
        {.name = "the overview shows the marked cells",
         .inputs = {m, keys::space},
         .shown = Shown::overview,
         .mark = centre},
        // The grid, with and without a mark.
        {.name = "g shows the grid", .inputs = {g}, .grid = true},
        {.name = "the grid under a mark", .inputs = {g, m}, .mark = centre, .grid = true, .note = note(centre)},
        {.name = "g again hides it", .inputs = {g, g}},
        {.name = "the mark and the grid move with the view",
         .inputs = {g, m, keys::page_down, keys::end},
         .top_row = 63,
         .left_col = 276,
         .mark = centre,
         .grid = true},
        // n and N: from (38, 280) the centre cell is the rare tile's cell (50, 300).
        on_finding_state({.name = "n finds the next use after the centre",
                          .inputs = {m, n},
                          .top_row = 78,
                          .left_col = 472,
                          .mark = rare_tile}),
        on_finding_state({.name = "n near the edge goes on from the cell it found, across the map's end",
                          .inputs = {m, n, n, n},
                          .top_row = 0,
                          .left_col = 0,
                          .mark = rare_tile}),
        on_finding_state({.name = "n from the first cell",
                          .inputs = {m, n, n, n, n},
                          .top_row = 38,
                          .left_col = 280,
                          .mark = rare_tile}),
        on_finding_state({.name = "N goes back across the map's first cell",
                          .inputs = {m, N, N},
                          .top_row = 78,
                          .left_col = 472,
                          .mark = rare_tile}),
        on_finding_state({.name = "N near the edge goes back from the cell it found",
                          .inputs = {m, N, N, N},
                          .top_row = 78,
                          .left_col = 472,
                          .mark = rare_tile}),
        on_finding_state({.name = "N from the last cell near the edge",
                          .inputs = {m, N, N, N, N},
                          .top_row = 38,
                          .left_col = 280,
                          .mark = rare_tile}),
        on_finding_state({.name = "a move forgets the last cell found",
                          .inputs = {m, n, n, keys::home, n},
                          .top_row = 78,
                          .left_col = 472,
                          .mark = rare_tile}),
        on_finding_state({.name = "n stops a scroll",
                          .inputs = {m, keys::down, keys::left, n},
                          .top_row = 78,
                          .left_col = 472,
                          .mark = rare_tile}),
        on_finding_state({.name = "n without a mark does nothing", .inputs = {n, N}, .top_row = 38, .left_col = 280}),
        on_finding_state({.name = "n without a mark leaves a scroll",
                          .inputs = {keys::down, n},
                          .top_row = 38,
                          .left_col = 280,
                          .moving = true}),
        // The tile page.
        {.name = "t shows the page on tile 0", .inputs = {t}, .shown = Shown::tile_page},
        {.name = "the page starts on the marked tile",
         .inputs = {m, t},
         .shown = Shown::tile_page,
         .mark = centre,
         .cursor = centre},
        {.name = "arrows move the cursor by one",
         .inputs = {t, keys::right, keys::right, keys::down},
         .shown = Shown::tile_page,
         .cursor = 18},
        {.name = "no wrap at the top left", .inputs = {t, keys::left, keys::up}, .shown = Shown::tile_page},
        {.name = "no wrap at the row's end",
         .inputs = {t, keys::down, keys::end, keys::right},
         .shown = Shown::tile_page,
         .cursor = 31},
        {.name = "no wrap at the bottom",
         .inputs = {t, keys::page_down, keys::page_down, keys::page_down, keys::page_down, keys::down, keys::right},
         .shown = Shown::tile_page,
         .cursor = 241},
        {.name = "PgDn and PgUp by 4 rows",
         .inputs = {t, keys::page_down, keys::page_down, keys::page_up, keys::right},
         .shown = Shown::tile_page,
         .cursor = 65},
        {.name = "Home and End to the row's ends",
         .inputs = {t, keys::down, keys::end, keys::left, keys::home},
         .shown = Shown::tile_page,
         .cursor = 16},
        {.name = "the colour under the pointer",
         .inputs = {t, over_colour(17)},
         .shown = Shown::tile_page,
         .status = "Colour 17: 0x1E2B = #598A39",
         .title = " - colour 17: 0x1E2B = #598A39"},
        {.name = "off the colours the chosen tile again",
         .inputs = {t, over_colour(17), over_tile(5)},
         .shown = Shown::tile_page,
         .title = " - tile 5 (0x05)"},
        {.name = "the gap between tiles names nothing",
         .inputs = {t, over_tile(5), move(9 + 9 * 5 + 8, 30)},
         .shown = Shown::tile_page,
         .title = ""},
        {.name = "a press and release on different tiles is no click",
         .inputs = {t, over_tile(5, 1, PointerAction::press), over_tile(6, 1, PointerAction::release)},
         .shown = Shown::tile_page},
        {.name = "t goes back without a change", .inputs = {m, t, keys::right, t}, .mark = centre},
        {.name = "Esc goes back without a change", .inputs = {t, keys::right, keys::esc}},
        {.name = "Space goes back without a change", .inputs = {t, keys::right, keys::space}},
        {.name = "q on the page goes back", .inputs = {t, Key("q")}},
        {.name = "Ctrl+Q on the page goes back", .inputs = {t, ctrl_q}},
        {.name = "Ctrl+W on the page goes back", .inputs = {t, ctrl_w}},
        {.name = "the map view's status row comes back", .inputs = {t, keys::esc}, .readout = " 39  236 ed    "},
        // The help.
        {.name = "? shows the help", .inputs = {Key("?")}, .shown = Shown::help, .title = ""},
        {.name = "F1 shows the help", .inputs = {g, f1}, .shown = Shown::help, .grid = true},
        {.name = "any key goes back to the map as it was",
         .inputs = {g, m, f1, Key("x")},
         .mark = centre,
         .grid = true,
         .readout = " 39  236 ed    "},
        {.name = "q in the help goes back", .inputs = {Key("?"), Key("q")}},
        // Quitting.
        {.name = "q quits", .inputs = {Key("q")}, .shown = Shown::ended},
        {.name = "Ctrl+Q quits", .inputs = {keys::down, ctrl_q}, .shown = Shown::ended},
        {.name = "Ctrl+W quits", .inputs = {ctrl_w}, .shown = Shown::ended},
        {.name = "q in the overview goes back", .inputs = {keys::space, Key("q")}},
        // A save while each screen is open.
        // The save's changed cells hide the mark until the next key.
        {.name = "a save in the map view keeps the mark",
         .inputs = {m, keys::nothing, Save{}, Key("x")},
         .mark = centre},
        {.name = "a save in the overview keeps the mark",
         .inputs = {m, keys::space, Save{}, Key("x"), keys::space},
         .shown = Shown::overview,
         .mark = centre},
        {.name = "a save on the tile page draws it again",
         .inputs = {t, keys::right, Save{}},
         .shown = Shown::tile_page,
         .cursor = 1},
        {.name = "a save in the help keeps it", .inputs = {Key("?"), Save{}}, .shown = Shown::help},
        {.name = "back from the help the new state", .inputs = {Key("?"), Save{}, Key("x"), Key("x")}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // A case with a Save expects resaved_state on screen at its end, whatever state it started
        // from.
        const bool saves = std::any_of(c.inputs.begin(), c.inputs.end(),
                                       [](const Input& i) { return std::holds_alternative<Save>(i); });
        start(c.finding ? finding : pattern, c.start);
        std::optional<int> ended;
        // Quitting leaves run_main_loop by throwing ProgramEnded; its status is kept for check.
        try {
            run_inputs(c.inputs);
        } catch (const ProgramEnded& end) {
            ended = end.status;
        }
        const SaveState& shown_state = saves ? resaved : c.finding ? finding : pattern;
        // The default page status depends on the state shown, so it is filled in here rather than
        // in the case list.
        if (c.shown == Shown::tile_page && c.status.empty()) c.status = page_status(c.cursor, shown_state);
        check(c, shown_state, ended);
    }
}

TEST(HelpScreen, FitsTheScreenAboveTheStatusRow)
{
    // At most 24 lines, the rows above the status row; each line at most 39 characters, since
    // column 1 stays blank.
    EXPECT_LE(help_lines().size(), 24u);
    for (std::string_view line : help_lines()) EXPECT_LE(line.size(), 39u) << line << ": from column 2";
}

TEST(TileCount, EveryCellCountedOnceWhateverTheMapsLength)
{
    struct Case {
        std::int16_t rows, cols, entry_bytes;
    };
    // Around the counting's steps of 64 bytes and its runs of 255 of them, the game's
    // map, a whole block, and maps of two-byte entries.
    const Case cases[] = {{1, 0, 1},     {1, 1, 1},     {1, 63, 1},    {1, 64, 1},   {1, 65, 1},
                          {1, 16319, 1}, {1, 16320, 1}, {1, 16321, 1}, {43, 790, 1}, {102, 512, 1},
                          {256, 256, 1}, {128, 128, 2}, {200, 200, 2}};
    std::vector<std::uint8_t> block(65536);
    std::mt19937 random(7);
    // About a third of the bytes are forced to 9, so tile 9 has many cells. The fixed seed gives
    // the same block on every run.
    for (std::uint8_t& byte : block) byte = static_cast<std::uint8_t>(random() % 3 == 0 ? 9 : random() % 256);
    for (const Case& c : cases) {
        const MapCells map{block.data(), c.rows, c.cols, c.entry_bytes};
        // 32 bits, since 256 × 256 = 65536 cells does not fit in std::int16_t.
        const std::int32_t cells = std::int32_t{c.rows} * c.cols;
        for (int tile : {9, 0, 200}) {
            int want = 0;
            // Reads each entry's first byte, its index wrapping at 65536 like the block. 200 × 200
            // two-byte entries span 80000 bytes and wrap; 128 × 128 of them span exactly 32768.
            for (std::int32_t i = 0; i < cells; ++i) want += block[(i * c.entry_bytes) & 0xFFFF] == tile;
            EXPECT_EQ(count_tile_cells(map, static_cast<std::uint8_t>(tile)), want)
                << c.rows << " x " << c.cols << " cells, tile " << tile;
        }
    }
    // Every byte the tile: each of 255 steps counts in the same lane.
    const std::vector<std::uint8_t> same(65536, 9);
    // All 65536 bytes are 9, so the count must reach 65536, past any 16-bit total.
    EXPECT_EQ(count_tile_cells({same.data(), 256, 256, 1}, 9), 65536);
}

TEST_F(TileFind, FiftyRandomMovesWithMarkAndGridEqualAFullRedraw)
{
    start(patterned_save_state());
    run_inputs({g, m});
    // Cell (51, 256), the start view's centre (39 + 12, 236 + 20), is the tile m marked.
    const int mark = MapBuffer[512 * 51 + 256];
    const Key moves[] = {keys::up,      keys::down,      keys::left, keys::right,
                         keys::page_up, keys::page_down, keys::home, keys::end};
    std::mt19937 random(20261213);
    test_host.ms_per_poll = 60; // a tick between passes: the view scrolls and is redrawn by strips
    for (int i = 0; i < 50; ++i) {
        const Key& key = moves[random() % 8];
        // Each key gets a loop run of its own, so the view is compared after every single move.
        run_main_loop({key});
        // Compares against the position actually drawn, not the scroll target, since the view may
        // still be scrolling. ASSERT stops at the first move that differs.
        ASSERT_EQ(picture_difference(screen_view(),
                                     expected_marked_view(scroll.drawn_top_row, scroll.drawn_left_col, mark, true)),
                  "same")
            << "move " << i;
    }
}
} // namespace
