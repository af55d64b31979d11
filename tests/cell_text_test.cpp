/*
 * Table test of read_cell_text and cell_text_note for a 512 x 102 map, checking each text's fault,
 * column and row, and the note shown to the user. Leading zeros are accepted, the column must be
 * below 512 and the row below 102, and any number over 32767 is too_large rather than off_map.
 * Signs, spaces, hex, an empty part or a third number are malformed, and malformed outranks
 * too_large, as "99999,x" shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/cell_text.h"

namespace {
TEST(CellText, TwoNumbersWithACommaOnTheMap)
{
    struct Case {
        const char* text;
        CellText read;
        const char* note;
    };
    using enum CellTextFault;
    const Case cases[] = {
        {"246,44", {none, 246, 44}, ""},
        {"0,0", {none, 0, 0}, ""},
        {"511,101", {none, 511, 101}, ""},
        {"0007,09", {none, 7, 9}, ""},
        {"512,0", {off_map}, "No cell 512,0"},
        {"0,102", {off_map}, "No cell 0,102"},
        {"600,10", {off_map}, "No cell 600,10"},
        {"32767,32767", {off_map}, "No cell 32767,32767"},
        {"32768,1", {too_large}, "Number over 32767"},
        {"1,99999999999999999999", {too_large}, "Number over 32767"},
        {"", {malformed}, "Not column,row: "},
        {"12", {malformed}, "Not column,row: 12"},
        {",", {malformed}, "Not column,row: ,"},
        {"1,", {malformed}, "Not column,row: 1,"},
        {",1", {malformed}, "Not column,row: ,1"},
        {"1,2,3", {malformed}, "Not column,row: 1,2,3"},
        {"-1,2", {malformed}, "Not column,row: -1,2"},
        {"1, 2", {malformed}, "Not column,row: 1, 2"},
        {"0x10,2", {malformed}, "Not column,row: 0x10,2"},
        {"99999,x", {malformed}, "Not column,row: 99999,x"},
    };
    for (const Case& c : cases) {
        const CellText read = read_cell_text(c.text, 512, 102);
        EXPECT_EQ(read, c.read) << c.text;
        EXPECT_EQ(cell_text_note(c.text, read), c.note) << c.text;
    }
}
} // namespace
