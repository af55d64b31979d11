#include "platform/shell_quote.h"

#include "platform/utf8_character.h"

namespace {
// The letters the shell's $'...' has for some controls; the rest are written in octal.
std::string escape_for(std::string_view bytes)
{
    if (bytes.size() == 1) switch (bytes[0]) {
        case '\a': return "\\a";
        case '\b': return "\\b";
        case '\f': return "\\f";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        case '\v': return "\\v";
        default: break;
        }
    std::string escaped;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        escaped += '\\';
        escaped += static_cast<char>('0' + (value >> 6));
        escaped += static_cast<char>('0' + ((value >> 3) & 7));
        escaped += static_cast<char>('0' + (value & 7));
    }
    return escaped;
}

// Whether the shell would read the character as something other than itself where it
// stands: "#" and "~" only begin a word, "{" and "}" only stand alone.
bool needs_quotes(const TextPiece& piece, std::size_t at, std::size_t name_size)
{
    if (!piece.printable) return true;
    if (piece.bytes.size() > 1) return false;
    switch (piece.bytes[0]) {
    case '#':
    case '~': return at == 0;
    case '{':
    case '}': return name_size == 1;
    case ' ':
    case '!':
    case '"':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '[':
    case '\\':
    case '^':
    case '`':
    case '|': return true;
    default: return false;
    }
}

// Whether the character reads the same between double quotes: a name whose only
// trouble is an apostrophe reads better as "it's" than as 'it'\''s'.
bool same_in_double_quotes(const TextPiece& piece, std::size_t at, std::size_t name_size)
{
    if (!piece.printable) return false;
    if (piece.bytes.size() > 1) return true;
    switch (piece.bytes[0]) {
    case '#':
    case '~': return at == 0;
    case '{':
    case '}': return name_size == 1;
    case ' ':
    case '\'': return true;
    default: return !needs_quotes(piece, at, name_size);
    }
}
} // namespace

std::string shell_quoted(std::string_view name)
{
    if (name.empty()) return "''";
    bool quotes_needed = false, apostrophe = false, all_same_in_double_quotes = true;
    for (std::size_t at = 0; at < name.size();) {
        const TextPiece piece = text_piece_at(name, at);
        quotes_needed = quotes_needed || needs_quotes(piece, at, name.size());
        apostrophe = apostrophe || piece.bytes == "'";
        all_same_in_double_quotes = all_same_in_double_quotes && same_in_double_quotes(piece, at, name.size());
        at += piece.bytes.size();
    }
    if (!quotes_needed) return std::string(name);
    if (apostrophe && all_same_in_double_quotes) {
        std::string quoted = "\"";
        quoted += name;
        return quoted += '"';
    }
    std::string quoted = "'";
    bool in_escape = false; // inside a $'...' that the next plain character must close
    for (std::size_t at = 0; at < name.size();) {
        const TextPiece piece = text_piece_at(name, at);
        at += piece.bytes.size();
        if (!piece.printable) {
            if (!in_escape) quoted += "'$'";
            in_escape = true;
            quoted += escape_for(piece.bytes);
        } else if (piece.bytes == "'") {
            quoted += "'\\''";
            in_escape = false;
        } else {
            if (in_escape) quoted += "''";
            in_escape = false;
            quoted += piece.bytes;
        }
    }
    return quoted + "'";
}
