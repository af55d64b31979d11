#pragma once
// What a save changed, as the export writes it: a CSV file of the changed cells, and a
// line of counts for the terminal.
#include <string>

#include "import/state_changes.h"

// The header column,row,old,new, then a line for each changed cell in reading order.
std::string changes_csv(const StateChanges& changes);
// "3 cells, 1 tile image and 2 colours changed", the colours counted from 1 to 255.
std::string changes_summary(const StateChanges& changes);
