/*
 * Turns a StateChanges into text: a CSV with one line per changed cell giving column, row, old
 * tile and new tile, and a one-line summary. The summary counts cells, tile images and colours,
 * with each noun singular only when its count is exactly 1.
 */
#include "parvane-export/changes_file.h"

namespace {
std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}
} // namespace

std::string changes_csv(const StateChanges& changes)
{
    std::string text = "column,row,old,new\n";
    for (const ChangedCell& cell : changes.cells)
        text += std::to_string(cell.col) + "," + std::to_string(cell.row) + "," + std::to_string(cell.old_tile) + "," +
                std::to_string(cell.new_tile) + "\n";
    return text;
}

std::string changes_summary(const StateChanges& changes)
{
    return counted(changes.cells.size(), "cell", "cells") + ", " +
           counted(static_cast<std::size_t>(changes.tile_images), "tile image", "tile images") + " and " +
           counted(static_cast<std::size_t>(changes.colours), "colour", "colours") + " changed";
}
