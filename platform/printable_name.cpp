/*
 * Walks the name one piece at a time with text_piece_at, keeping printable pieces and putting a
 * single '?' for each other piece.
 */
#include "platform/printable_name.h"

#include "platform/utf8_character.h"

std::string printable_name(std::string_view name)
{
    std::string shown;
    for (std::size_t at = 0; at < name.size();) {
        const TextPiece piece = text_piece_at(name, at);
        if (piece.printable)
            shown += piece.bytes;
        else
            shown += '?';
        at += piece.bytes.size();
    }
    return shown;
}
