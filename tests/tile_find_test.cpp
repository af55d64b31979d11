#include <gtest/gtest.h>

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
#include "platform/screen_memory.h"
#include "render/overview.h"
#include "render/tile_image_cache.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
PointerEvent move(int x, int y, bool on_picture = true) { return {PointerAction::move, x, y, on_picture}; }
PointerEvent press(int x, int y, int button) { return {PointerAction::press, x, y, true, button}; }
PointerEvent release(int x, int y, int button) { return {PointerAction::release, x, y, true, button}; }

const Key m{"m"}, M{"M"}, n{"n"}, N{"N"}, g{"g"};

// Tile 200 only at these cells, every other cell as in the patterned state: near the
// map's first cell, in its middle, and two near its last corner, where neither can come
// to the view's centre.
constexpr MapCell rare_cells[] = {{0, 3}, {50, 300}, {100, 500}, {101, 510}};
constexpr std::uint8_t rare_tile = 200;

SaveState finding_state()
{
    SaveState state = patterned_save_state();
    for (std::uint8_t& cell : state.map)
        if (cell == rare_tile) cell = rare_tile + 1;
    for (MapCell cell : rare_cells) state.set_cell(cell.row, cell.col, rare_tile);
    return state;
}

int state_tile(const SaveState& state, int row, int col) { return state.map[512 * row + col]; }

int state_count(const SaveState& state, int tile)
{
    int count = 0;
    for (int r = 0; r < 102; ++r)
        for (int c = 0; c < 512; ++c) count += state_tile(state, r, c) == tile;
    return count;
}

// The map view as the state says it must look, with the grid and the mark drawn over it.
std::vector<std::uint8_t> expected_marked_view(int top_row, int left_col, std::optional<int> mark, bool grid)
{
    std::vector<std::uint8_t> view =
        expected_view(static_cast<std::int16_t>(top_row), static_cast<std::int16_t>(left_col));
    const auto colour = static_cast<std::uint8_t>(text_colour);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 320; ++x) {
            const int row = top_row + y / 8, col = left_col + x / 8, dx = x % 8, dy = y % 8;
            if (row < 0 || row >= 102 || col < 0 || col >= 512) continue;
            if (grid && ((dx == 7 && dy % 2 == 0) || (dy == 7 && dx % 2 == 0))) view[320 * y + x] = colour;
            const bool border = dx == 0 || dx == 7 || dy == 0 || dy == 7;
            if (mark && border && MapBuffer[512 * row + col] == *mark) view[320 * y + x] = colour;
        }
    return view;
}

// "same" or where the pictures first differ, so a failure names one pixel, not 61,440.
std::string picture_difference(const std::vector<std::uint8_t>& shown, const std::vector<std::uint8_t>& wanted)
{
    if (shown.size() != wanted.size()) return "sizes differ";
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != wanted[i])
            return "pixel " + std::to_string(i % 320) + "," + std::to_string(i / 320) + " is " +
                   std::to_string(shown[i]) + ", not " + std::to_string(wanted[i]);
    return "same";
}

using Input = std::variant<Key, PointerEvent>;

// Every input takes one poll of the keyboard: a key, or a pointer event that comes with
// an empty poll, so the screens that wait for keys see them in order as well.
void run_inputs(const std::vector<Input>& inputs)
{
    std::deque<Key> script;
    for (const Input& input : inputs) {
        if (const Key* key = std::get_if<Key>(&input)) {
            script.push_back(*key);
        } else {
            test_host.pointer.push_back(
                {test_host.polls + static_cast<int>(script.size()) + 1, std::get<PointerEvent>(input)});
            script.push_back(keys::nothing);
        }
    }
    run_main_loop(std::move(script));
}

enum class Shown { map, overview };

struct Case {
    const char* name;
    std::vector<Input> inputs;
    Shown shown = Shown::map;
    int top_row = 39, left_col = 236;
    std::optional<int> mark{}; // a tile, or a cell whose tile it is, as the state gives it
    bool grid = false;
    std::string note{};             // columns 16 to 39 of the status row
    std::optional<MapCell> start{}; // the window's place before the inputs
    bool moving = false;            // an axis still has a velocity
};

class TileFind : public ::testing::Test {
protected:
    void TearDown() override { reset_test_host(); }

    void start(const SaveState& state, std::optional<MapCell> at = std::nullopt)
    {
        write_file("som.zs4", state.bytes());
        run_start_up();
        if (at)
            page_move(static_cast<std::int16_t>(at->row - scroll.top_row),
                      static_cast<std::int16_t>(at->col - scroll.left_col));
        run_main_loop({});
    }

    void check(const Case& c, const SaveState& state)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scroll.top_row, c.top_row);
        EXPECT_EQ(scroll.left_col, c.left_col);
        EXPECT_EQ(scroll.row_velocity != 0 || scroll.col_velocity != 0, c.moving);
        if (c.shown == Shown::map) {
            EXPECT_EQ(RedrawFlags, 0);
            EXPECT_EQ(picture_difference(screen_view(), expected_marked_view(c.top_row, c.left_col, c.mark, c.grid)),
                      "same");
            EXPECT_EQ(screen_text(25, 16, 39), c.note + std::string(24 - c.note.size(), ' '));
        } else {
            check_overview(c.mark, state);
        }
    }

    // Each map cell's pixel in its tile's colour, the marked tile's in text_colour; the
    // frame and the blank rows as the overview draws them without a mark.
    static void check_overview(std::optional<int> mark, const SaveState& state)
    {
        const std::vector<std::uint8_t> shown(ScreenPixels, ScreenPixels + 64000);
        const int c0 = 236 - 140, r0 = 0, y0 = 45; // the start position's overview
        int marked_pixels = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const bool frame = (y == 44 + 39 || y == 44 + 39 + 25) && x >= 139 && x <= 180;
                const bool side = (x == 139 || x == 180) && y >= 83 && y <= 108;
                std::uint8_t want = 0;
                if (frame || side) {
                    want = static_cast<std::uint8_t>(text_colour);
                } else if (y >= y0 && y < y0 + 102) {
                    const int tile = state_tile(state, r0 + y - y0, c0 + x);
                    want = static_cast<std::uint8_t>(mark == tile ? text_colour : TileColourTable[tile]);
                    marked_pixels += mark == tile;
                }
                ASSERT_EQ(shown[320 * y + x], want) << x << "," << y;
            }
        if (mark) {
            EXPECT_GT(marked_pixels, 0) << "the case shows marked cells";
        }
    }

    TemporaryDirectory directory;
};

// The tile of the view cell at screen pixel (x, y) at the start position.
int start_tile(const SaveState& state, int x, int y) { return state_tile(state, 39 + y / 8, 236 + x / 8); }

TEST_F(TileFind, MarkGridAndNextUseThroughTheKeysAndThePointer)
{
    const SaveState pattern = patterned_save_state();
    const SaveState finding = finding_state();
    const int centre = start_tile(pattern, 8 * 20, 8 * 12);
    const int pointed = start_tile(pattern, 45, 58);
    const int clicked = start_tile(pattern, 300, 10);
    const int corner = state_tile(pattern, 12, 20);
    auto note = [&](int tile) {
        return "Tile " + std::to_string(tile) + ": " + std::to_string(state_count(pattern, tile)) + " cells";
    };
    const std::vector<Case> cases = {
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
        {.name = "g shows the grid", .inputs = {g}, .grid = true},
        {.name = "the grid under a mark", .inputs = {g, m}, .mark = centre, .grid = true, .note = note(centre)},
        {.name = "g again hides it", .inputs = {g, g}},
        {.name = "the mark and the grid move with the view",
         .inputs = {g, m, keys::page_down, keys::end},
         .top_row = 63,
         .left_col = 276,
         .mark = centre,
         .grid = true},
    };
    for (const Case& c : cases) {
        start(pattern, c.start);
        run_inputs(c.inputs);
        check(c, pattern);
    }

    // From (38, 280) the centre cell is the rare tile's cell (50, 300).
    const std::optional<MapCell> middle = MapCell{38, 280};
    const std::vector<Case> finding_cases = {
        {.name = "n finds the next use after the centre",
         .inputs = {m, n},
         .top_row = 78,
         .left_col = 472,
         .mark = rare_tile,
         .start = middle},
        {.name = "n near the edge goes on from the cell it found, across the map's end",
         .inputs = {m, n, n, n},
         .top_row = 0,
         .left_col = 0,
         .mark = rare_tile,
         .start = middle},
        {.name = "n from the first cell",
         .inputs = {m, n, n, n, n},
         .top_row = 38,
         .left_col = 280,
         .mark = rare_tile,
         .start = middle},
        {.name = "N goes back across the map's first cell",
         .inputs = {m, N, N},
         .top_row = 78,
         .left_col = 472,
         .mark = rare_tile,
         .start = middle},
        {.name = "N near the edge goes back from the cell it found",
         .inputs = {m, N, N, N},
         .top_row = 78,
         .left_col = 472,
         .mark = rare_tile,
         .start = middle},
        {.name = "N from the last cell near the edge",
         .inputs = {m, N, N, N, N},
         .top_row = 38,
         .left_col = 280,
         .mark = rare_tile,
         .start = middle},
        {.name = "a move forgets the last cell found",
         .inputs = {m, n, n, keys::home, n},
         .top_row = 78,
         .left_col = 472,
         .mark = rare_tile,
         .start = middle},
        {.name = "n stops a scroll",
         .inputs = {m, keys::down, keys::left, n},
         .top_row = 78,
         .left_col = 472,
         .mark = rare_tile,
         .start = middle},
        {.name = "n without a mark does nothing", .inputs = {n, N}, .top_row = 38, .left_col = 280, .start = middle},
        {.name = "n without a mark leaves a scroll",
         .inputs = {keys::down, n},
         .top_row = 38,
         .left_col = 280,
         .start = middle,
         .moving = true},
    };
    for (const Case& c : finding_cases) {
        start(finding, c.start);
        run_inputs(c.inputs);
        check(c, finding);
    }
}

TEST_F(TileFind, FiftyRandomMovesWithMarkAndGridEqualAFullRedraw)
{
    start(patterned_save_state());
    run_inputs({g, m});
    const int mark = MapBuffer[512 * 51 + 256];
    const Key moves[] = {keys::up,      keys::down,      keys::left, keys::right,
                         keys::page_up, keys::page_down, keys::home, keys::end};
    std::mt19937 random(20261213);
    test_host.ms_per_poll = 60; // a tick between passes: the view scrolls and is redrawn by strips
    for (int i = 0; i < 50; ++i) {
        const Key& key = moves[random() % 8];
        run_main_loop({key});
        ASSERT_EQ(picture_difference(screen_view(),
                                     expected_marked_view(scroll.drawn_top_row, scroll.drawn_left_col, mark, true)),
                  "same")
            << "move " << i;
    }
}
} // namespace
