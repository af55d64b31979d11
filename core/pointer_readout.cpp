/*
 * Builds the text that names what lies under the pointer and puts it in the window title.
 * readout_under_pointer turns the shared pointer place into a map cell, through the overview's
 * layout or the map view's shown cells. It then reads that cell's tile byte and file offset from
 * the map buffer. In the map view it adds the colour of the screen pixel under the pointer.
 * show_title_readout joins this to the base title and calls the host only when the title changed.
 */
#include "core/pointer_readout.h"

#include <cstdio>
#include <optional>

#include "core/blocks.h"
#include "core/pointer_state.h"
#include "core/scroll_model.h"
#include "core/window_title.h"
#include "import/colour_import.h"
#include "import/sources.h"
#include "platform/host.h"
#include "platform/presentation_math.h"
#include "platform/screen_memory.h"

namespace {
std::string cell_and_tile(const CellReadout& cell)
{
    char text[32];
    std::snprintf(text, sizeof text, "cell %d,%d - ", cell.col, cell.row);
    return text + tile_readout(cell.tile);
}

std::optional<CellReadout> cell_readout(int row, int col)
{
    const ViewGeometry& g = view_geometry;
    // A cell off the map gives no readout, so the title shows the base alone.
    if (row < 0 || row >= g.map_rows || col < 0 || col >= g.map_cols) return std::nullopt;
    // The cell's byte is counted row by row from the map's start, entry_bytes per cell. With
    // map_cols 256, row 44, col 246 and entry_bytes 1, this gives 11510.
    const std::int32_t byte = (std::int32_t{g.map_cols} * row + col) * g.entry_bytes;
    // Only the low 16 bits index MapBuffer, while the file offset adds the full count to the map's
    // own offset.
    return CellReadout{static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), MapBuffer[byte & 0xFFFF],
                       map_source.offset + byte};
}

std::string readout_under_pointer(const OverviewLayout* overview)
{
    if (!pointer.on_picture) return "";
    if (overview) {
        const std::optional<MapCell> cell = overview_cell_at(*overview, pointer.x, pointer.y);
        if (!cell) return "";
        const std::optional<CellReadout> readout = cell_readout(cell->row, cell->col);
        return readout ? overview_readout(*readout) : "";
    }
    const std::optional<MapCell> place = shown_cell_at(pointer.x, pointer.y);
    if (!place) return "";
    const std::optional<CellReadout> cell = cell_readout(place->row, place->col);
    if (!cell) return "";
    return map_view_readout(*cell, colour_readout_of(ScreenPixels[screen_width * pointer.y + pointer.x]));
}
} // namespace

std::string tile_readout(std::uint8_t tile)
{
    char text[24];
    std::snprintf(text, sizeof text, "tile %d (0x%02X)", tile, tile);
    return text;
}

std::string colour_readout(const ColourReadout& colour)
{
    char text[48];
    std::snprintf(text, sizeof text, "colour %d: 0x%04X = #%02X%02X%02X", colour.index, colour.word, colour.red,
                  colour.green, colour.blue);
    return text;
}

ColourReadout colour_readout_of(std::uint8_t index)
{
    const ColourRegister& shown = ColourRegisters[index];
    // word is the value the file gave, and the channels come from the register now loaded, each
    // scaled to 8 bits by dac_to_8bit.
    return {index, ColourWords[index], dac_to_8bit(shown.red), dac_to_8bit(shown.green), dac_to_8bit(shown.blue)};
}

std::string map_view_readout(const CellReadout& cell, const ColourReadout& colour)
{
    char text[32];
    std::snprintf(text, sizeof text, " at 0x%05X - ", static_cast<unsigned>(cell.file_offset));
    return cell_and_tile(cell) + text + colour_readout(colour);
}

std::string overview_readout(const CellReadout& cell) { return cell_and_tile(cell); }

std::string title_with_readout(std::string_view base, std::string_view readout)
{
    std::string title(base);
    if (!readout.empty()) title.append(" - ").append(readout);
    return title;
}

void show_title_readout(std::string_view readout)
{
    std::string title = title_with_readout(window_title(map_source.name), readout);
    // An unchanged title returns here, so a pointer move alone does not reach the host.
    if (title == shown_window_title) return;
    shown_window_title = std::move(title);
    host_set_window_title(shown_window_title);
}

void show_pointer_title(const OverviewLayout* overview) { show_title_readout(readout_under_pointer(overview)); }
