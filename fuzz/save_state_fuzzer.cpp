// The whole path from save-state bytes to pictures: the viewer's open check and loaders,
// the tile images, region renders and incremental redraws at positions the input picks,
// the overview, and the export's pictures in memory. Beyond the sanitizers, every
// picture must agree with a full redraw at the same position.
//
// Input: the save state, then (from the end, as FuzzedDataProvider reads them) the
// positions and a region; a short input leaves them 0.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "core/scroll_model.h"
#include "import/sources.h"
#include "parvane-export/export_pictures.h"
#include "parvane-export/export_state.h"
#include "platform/display.h"
#include "render/overview.h"
#include "render/region_renderer.h"
#include "render/screen_shifter.h"
#include "tests/test_host.h"

namespace {
constexpr int view_bytes = screen_width * 192;

// The state lives in memory; the loaders open it by name like any file.
int state_fd = -1;
std::string state_path;

void require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "save state: %s\n", what);
    std::abort();
}

void write_state(const std::uint8_t* bytes, std::size_t size)
{
    require(::ftruncate(state_fd, 0) == 0, "cannot empty the state file");
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count = ::pwrite(state_fd, bytes + written, size - written, static_cast<off_t>(written));
        require(count > 0, "cannot write the state file");
        written += static_cast<std::size_t>(count);
    }
}

struct Position {
    std::int16_t top_row, left_col;
};

// A position the viewer can be at: within the scroll limits the loaders set.
Position pick_position(FuzzedDataProvider& input)
{
    return {input.ConsumeIntegralInRange(scroll.min_top_row, scroll.max_top_row),
            input.ConsumeIntegralInRange(scroll.min_left_col, scroll.max_left_col)};
}

void move_to(Position p)
{
    scroll.top_row = p.top_row;
    scroll.left_col = p.left_col;
}

std::string full_redraw(Position p)
{
    move_to(p);
    render_region(Region{0, view_geometry.view_rows, 0, view_geometry.view_cols});
    scroll.drawn_top_row = p.top_row;
    scroll.drawn_left_col = p.left_col;
    return {reinterpret_cast<const char*>(ScreenPixels), view_bytes};
}

std::string view_shown() { return {reinterpret_cast<const char*>(ScreenPixels), view_bytes}; }

// The view at the position cut out of the whole map's picture.
std::string view_in_map(const IndexedPicture& map, Position p)
{
    std::string view;
    const int x = p.left_col * view_geometry.tile_width, y = p.top_row * view_geometry.tile_height;
    for (int row = 0; row < 192; ++row)
        view.append(reinterpret_cast<const char*>(map.pixels.data()) +
                        static_cast<std::size_t>(y + row) * map.width_px + x,
                    screen_width);
    return view;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    state_fd = ::memfd_create("save-state", MFD_CLOEXEC);
    require(state_fd >= 0, "cannot make the state file in memory");
    state_path = "/proc/self/fd/" + std::to_string(state_fd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::uint16_t first_choice = input.ConsumeIntegral<std::uint16_t>();
    const std::uint16_t second_choice = input.ConsumeIntegral<std::uint16_t>();
    const std::uint32_t region_choice = input.ConsumeIntegral<std::uint32_t>();
    const std::vector<std::uint8_t> state = input.ConsumeRemainingBytes<std::uint8_t>();
    write_state(state.data(), state.size());

    reset_test_host();
    check_source(state_path);
    load_state_for_export(state_path);
    const ViewGeometry& g = view_geometry;

    // The choices taken only now, when the loaders have set the limits.
    const std::uint8_t choices[] = {
        static_cast<std::uint8_t>(first_choice),        static_cast<std::uint8_t>(first_choice >> 8),
        static_cast<std::uint8_t>(second_choice),       static_cast<std::uint8_t>(second_choice >> 8),
        static_cast<std::uint8_t>(region_choice),       static_cast<std::uint8_t>(region_choice >> 8),
        static_cast<std::uint8_t>(region_choice >> 16), static_cast<std::uint8_t>(region_choice >> 24)};
    FuzzedDataProvider chosen(choices, sizeof choices);
    const Position first = pick_position(chosen);
    const Position second = pick_position(chosen);
    // A region may reach past the view on every side, as the incremental strips may.
    const auto row_edge = [&] {
        return chosen.ConsumeIntegralInRange<std::int16_t>(static_cast<std::int16_t>(-g.view_rows),
                                                           static_cast<std::int16_t>(2 * g.view_rows));
    };
    const auto col_edge = [&] {
        return chosen.ConsumeIntegralInRange<std::int16_t>(static_cast<std::int16_t>(-g.view_cols),
                                                           static_cast<std::int16_t>(2 * g.view_cols));
    };
    const Region region{row_edge(), row_edge(), col_edge(), col_edge()};

    const std::string at_first = full_redraw(first);
    move_to(second);
    redraw_incremental();
    const std::string moved = view_shown();
    const std::string at_second = full_redraw(second);
    require(moved == at_second, "the incremental redraw differs from a full redraw");
    render_region(region);
    require(view_shown() == at_second, "a region drawn again changed a full redraw");

    const IndexedPicture map = draw_picture(Picture::map);
    require(view_in_map(map, first) == at_first && view_in_map(map, second) == at_second,
            "the map picture differs from the views");
    for (Picture picture : {Picture::tiles, Picture::palette, Picture::overview}) draw_picture(picture);
    shown_palette();

    move_to(second);
    test_host.keys = {keys::nothing, Key("x")};
    show_overview();
    return 0;
}
