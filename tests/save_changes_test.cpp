#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/blocks.h"
#include "core/main_loop.h"
#include "core/save_changes.h"
#include "core/scroll_model.h"
#include "import/colour_import.h"
#include "platform/screen_memory.h"
#include "render/overview.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
PointerEvent move(int x, int y) { return {PointerAction::move, x, y, true}; }
PointerEvent press(int x, int y, int button = left_button) { return {PointerAction::press, x, y, true, button}; }
PointerEvent release(int x, int y, int button = left_button) { return {PointerAction::release, x, y, true, button}; }
PointerEvent wheel(int rows) { return {PointerAction::wheel, 0, 0, false, 0, rows, 0}; }

// The start shows rows 39..62 and columns 236..275; two of the cells are on that view,
// one at its last corner, and one is off it but on the overview.
constexpr MapCell three_cells[] = {{40, 240}, {62, 275}, {10, 100}};

SaveState base_state() { return patterned_save_state(); }

SaveState with_cells(SaveState state, std::initializer_list<MapCell> cells)
{
    for (MapCell cell : cells)
        state.set_cell(cell.row, cell.col, static_cast<std::uint8_t>(state_tile(state, cell) + 1));
    return state;
}

SaveState with_tile_image(SaveState state) { return state.fill_tile(9, 77); }

SaveState with_colours(SaveState state, std::initializer_list<int> indices)
{
    state.colours.resize(256);
    for (int c : indices) state.colours[c] = static_cast<std::uint16_t>(0x1234 + c);
    return state;
}

// The save of the window test: 3 cells, 1 tile image and 2 colours.
SaveState three_cells_saved()
{
    return with_colours(with_tile_image(with_cells(base_state(), {three_cells[0], three_cells[1], three_cells[2]})),
                        {3, 200});
}

// A save that comes with an empty poll: the file then holds the state, its news comes.
struct Save {
    SaveState state;
};
// Saves finished one after another while the first is read: one read, of the last.
struct Burst {
    SaveState state;
};
using Input = std::variant<Key, PointerEvent, Save, Burst>;

// Every input takes one poll of the keyboard, so the screens that wait for keys see them
// in order. The file holds a save from its input on; a later save waits until the run has
// read the earlier one, which the map view allows.
void run_inputs(const std::vector<Input>& inputs)
{
    std::deque<Key> script;
    bool saved = false;
    for (const Input& input : inputs) {
        if (const Key* key = std::get_if<Key>(&input)) {
            script.push_back(*key);
            continue;
        }
        const PointerEvent* event = std::get_if<PointerEvent>(&input);
        if (!event && saved) {
            run_main_loop(std::move(script));
            script.clear();
        }
        const int poll = test_host.polls + static_cast<int>(script.size()) + 1;
        if (event) {
            test_host.pointer.push_back({poll, *event});
        } else {
            const Save* save = std::get_if<Save>(&input);
            write_file("som.zs4", save ? save->state.bytes() : std::get<Burst>(input).state.bytes());
            test_host.news_to_come.push_back({poll, false, FileNews{true, true}});
            if (!save)
                for (int more = 0; more < 2; ++more)
                    test_host.news_to_come.push_back({poll, true, FileNews{true, true}});
            saved = true;
        }
        script.push_back(keys::nothing);
    }
    run_main_loop(std::move(script));
}

struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::vector<MapCell> outlined{}; // the cells outlined as changed
    std::string note{};              // columns 16 to 39 of the status row
    std::optional<int> mark{};       // the marked tile's cells outlined
    bool grid = false;
    bool overview = false;
    int top_row = 39, left_col = 236;
};

class SaveChanges : public ::testing::Test {
protected:
    void TearDown() override { reset_test_host(); }
    TemporaryDirectory directory;
};

TEST_F(SaveChanges, WhatASaveChangedIsShownUntilTheUserActs)
{
    const SaveState three = three_cells_saved();
    const std::vector<MapCell> all_three(std::begin(three_cells), std::end(three_cells));
    const Key x{"x"}, m{"m"}, g{"g"};
    const int centre = state_tile(base_state(), {51, 256});
    const std::vector<Case> cases = {
        // What the status row says.
        {"3 cells, a tile image and 2 colours", {Save{three}}, all_three, "3 cells changed"},
        {"one cell is one", {Save{with_cells(base_state(), {three_cells[1]})}}, {three_cells[1]}, "1 cell changed"},
        {"a tile image alone", {Save{with_tile_image(base_state())}}, {}, "Tiles or colours changed"},
        {"a colour alone", {Save{with_colours(base_state(), {255})}}, {}, "Tiles or colours changed"},
        {"colour 0 is the backdrop", {Save{with_colours(base_state(), {0})}}, {}, "Saved again, no change"},
        {"the same bytes", {Save{base_state()}}, {}, "Saved again, no change"},
        // The shown state is the one compared with: the save shown before, not the start.
        {"a second save against the first",
         {Save{with_cells(base_state(), {three_cells[0]})}, Save{with_cells(base_state(), {three_cells[1]})}},
         {three_cells[0], three_cells[1]},
         "2 cells changed"},
        {"the same save again", {Save{three}, Save{three}}, {}, "Saved again, no change"},
        {"a burst against the state shown before it", {Burst{three}}, all_three, "3 cells changed"},
        // The marks go with the next key, click, wheel or drag.
        {"a key takes them away", {Save{three}, x}},
        {"a click takes them away", {Save{three}, press(100, 100), release(100, 100)}},
        {"a wheel takes them away", {Save{three}, wheel(1)}, {}, "", {}, false, false, 42},
        {"a drag takes them away",
         {Save{three}, press(100, 100), move(100, 92), release(100, 92)},
         {},
         "",
         {},
         false,
         false,
         40},
        {"a pointer's move alone leaves them", {Save{three}, move(100, 100)}, all_three, "3 cells changed"},
        // The marked tile hidden while they show, and back after.
        {"the mark hidden", {m, Save{three}}, all_three, "3 cells changed"},
        {"the mark back", {m, Save{three}, x}, {}, "", centre},
        {"a tile chosen on the tile page shows at once",
         {Key("t"), Save{three}, Key("\r")},
         {},
         "Tile 0: " + std::to_string(state_count(three, 0)) + " cells",
         0},
        {"the grid stays under them", {g, Save{three}}, all_three, "3 cells changed", {}, true},
        // The overview.
        {"a save in the overview", {keys::space, Save{three}}, all_three, "", {}, false, true},
        {"the overview with a mark", {m, keys::space, Save{three}}, all_three, "", {}, false, true},
        {"leaving the overview keeps them for the map view",
         {keys::space, Save{three}, x},
         all_three,
         "3 cells changed"},
        {"and the next key takes them away", {keys::space, Save{three}, x, x}},
        // A drag goes on after a save: the shifted picture carries the outlines.
        {"a drag shifts them",
         {press(100, 100), move(100, 92), Save{three}, move(100, 84), move(100, 76)},
         all_three,
         "3 cells changed",
         {},
         false,
         false,
         42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("som.zs4", base_state().bytes());
        run_start_up();
        run_main_loop({});
        run_inputs(c.inputs);
        EXPECT_EQ(scroll.top_row, c.top_row);
        EXPECT_EQ(scroll.left_col, c.left_col);
        if (c.overview) {
            EXPECT_EQ(picture_difference({ScreenPixels, ScreenPixels + 320 * 200},
                                         expected_overview(MapBuffer, c.mark, c.outlined)),
                      "same");
            continue;
        }
        EXPECT_EQ(RedrawFlags, 0);
        EXPECT_EQ(picture_difference(screen_view(),
                                     expected_marked_view(c.top_row, c.left_col, c.mark, c.grid, 8, c.outlined)),
                  "same");
        EXPECT_EQ(screen_text(25, 16, 39), c.note + std::string(24 - c.note.size(), ' '));
    }
}

TEST(ChangeNote, SaysHowManyCellsElseWhetherTilesOrColoursChanged)
{
    struct Row {
        std::size_t cells;
        int tile_images, colours;
        const char* note;
    };
    const Row rows[] = {
        {0, 0, 0, "Saved again, no change"},
        {1, 0, 0, "1 cell changed"},
        {2, 0, 0, "2 cells changed"},
        {3, 1, 2, "3 cells changed"},
        {52224, 256, 255, "52224 cells changed"},
        {0, 1, 0, "Tiles or colours changed"},
        {0, 0, 1, "Tiles or colours changed"},
        {0, 256, 255, "Tiles or colours changed"},
    };
    for (const Row& row : rows) {
        StateChanges changes;
        changes.cells.resize(row.cells);
        changes.tile_images = row.tile_images;
        changes.colours = row.colours;
        EXPECT_EQ(change_note(changes), row.note);
        EXPECT_LE(change_note(changes).size(), 24u) << "the note's columns";
    }
}

TEST(ChangedEntries, EachCellAtItsEntryInTheBlock)
{
    struct Row {
        const char* what;
        std::vector<ChangedCell> cells;
        std::int16_t cols, entry_bytes;
        std::vector<std::size_t> entries;
    };
    const Row rows[] = {
        {"none", {}, 512, 1, {}},
        {"one-byte entries", {{0, 0, 1, 2}, {5, 2, 1, 2}, {511, 101, 1, 2}}, 512, 1, {0, 1029, 52223}},
        {"two-byte entries", {{3, 1, 1, 2}, {127, 127, 1, 2}}, 128, 2, {262, 32766}},
        {"past the block, its low 16 bits", {{0, 250, 1, 2}}, 300, 1, {75000 & 0xFFFF}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::bitset<block_bytes> entries = changed_entries(row.cells, row.cols, row.entry_bytes);
        EXPECT_EQ(entries.count(), row.entries.size());
        for (std::size_t entry : row.entries) EXPECT_TRUE(entries[entry]) << entry;
    }
}
} // namespace
