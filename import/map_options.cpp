/*
 * Parses the map placement options into MapOptions and checks how they combine. read_map_option
 * dispatches on the option code; read_map_offset and read_map_size check the text through
 * read_whole_number and return an error message or an empty string. map_options_error rejects
 * conflicting or incomplete sets, and chosen_layout turns the result into a SaveStateLayout. A
 * parser sets fields only when its value is accepted.
 */
#include "import/map_options.h"
#include "platform/printable_name.h"

#include <charconv>

namespace {
// Digits only, in the base, to the end of the text; no sign, no spaces, no overflow.
bool read_whole_number(std::string_view digits, int base, std::int64_t limit, std::int64_t& value)
{
    // from_chars would take a leading minus sign.
    if (digits.empty() || digits.front() == '-') return false;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    // stop == end rejects trailing text such as "12k", and a number too large for the type sets
    // error instead of wrapping.
    return error == std::errc{} && stop == end && value >= 0 && value < limit;
}

bool read_offset(std::string_view text, std::int64_t& value)
{
    // Only the prefix is stripped: "0x" alone leaves no digits and fails, and "0x-5" fails on the
    // minus.
    if (text.starts_with("0x") || text.starts_with("0X"))
        return read_whole_number(text.substr(2), 16, map_offset_limit, value);
    return read_whole_number(text, 10, map_offset_limit, value);
}

bool read_side(std::string_view text, std::int64_t& value)
{
    // The limit is exclusive, so + 1 lets a side equal map_side_limit; 0 is refused afterwards.
    return read_whole_number(text, 10, map_side_limit + 1, value) && value >= 1;
}
} // namespace

std::string read_map_offset(std::string_view text, MapOptions& options)
{
    std::int64_t value = 0;
    if (!read_offset(text, value))
        return "invalid map offset '" + printable_name(text) + "' (a number below 16777216, decimal or 0x-hex)";
    options.has_offset = true;
    options.offset = static_cast<std::int32_t>(value);
    return "";
}

std::string read_map_size(std::string_view text, MapOptions& options)
{
    // The first 'x' splits the text: "64x32" is 64 columns and 32 rows, while in "64x3x2" the rows
    // part "3x2" fails.
    const std::size_t x = text.find('x');
    std::int64_t cols = 0, rows = 0;
    // Each side is at most map_side_limit, so the 64-bit product cannot overflow before the cell
    // count is checked.
    if (x == std::string_view::npos || !read_side(text.substr(0, x), cols) || !read_side(text.substr(x + 1), rows) ||
        cols * rows > map_cells_limit)
        return "invalid map size '" + printable_name(text) + "' (COLSxROWS, each 1 to 32767, at most 65536 cells)";
    options.has_size = true;
    options.cols = static_cast<std::int16_t>(cols);
    options.rows = static_cast<std::int16_t>(rows);
    return "";
}

std::string read_map_option(int code, const char* value, MapOptions& options)
{
    switch (code) {
    case map_at_option: return read_map_offset(value, options);
    case map_size_option: return read_map_size(value, options);
    // Any other code is taken as the plane option, whose value is not read.
    default: options.plane = true; return "";
    }
}

std::string map_options_error(const MapOptions& options)
{
    if (options.plane && options.has_offset) return "--plane and --map-at cannot be given together";
    if (options.plane && options.has_size) return "--plane and --map-size cannot be given together";
    // An offset and a size only work together; an empty string means the options agree.
    if (options.has_offset && !options.has_size) return "--map-at needs --map-size";
    if (options.has_size && !options.has_offset) return "--map-size needs --map-at";
    return "";
}

SaveStateLayout chosen_layout(const MapOptions& options)
{
    if (options.plane) return plane_layout();
    if (options.has_offset && options.has_size) return map_at_layout(options.offset, options.cols, options.rows);
    // With no options given, the default-constructed layout is returned.
    return {};
}
