// The terminal key decoder over arbitrary bytes in arbitrary reads: however the reads
// split the stream, the keys are those of the whole stream at once.
//
// Input: one byte of settings (bit 7: the lone-escape wait runs out after every read;
// bits 0..4: how many read lengths follow), the read lengths, then the stream. The reads
// take the lengths in turn until the stream is used up.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/terminal_key_decoder.h"

namespace {
void require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "terminal keys: %s\n", what);
    std::abort();
}

void append(std::vector<RawKey>& keys, const std::vector<RawKey>& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
}

bool same_keys(const std::vector<RawKey>& a, const std::vector<RawKey>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].char_code != b[i].char_code || a[i].scan_code != b[i].scan_code) return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const bool flush_after_each_read = (data[0] & 0x80) != 0;
    std::size_t length_count = std::min<std::size_t>(data[0] & 0x1F, size - 1);
    const std::uint8_t* lengths = data + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1 + length_count), size - 1 - length_count);
    // Lengths of 0 are empty reads; with no other length the stream would never be read.
    if (std::all_of(lengths, lengths + length_count, [](std::uint8_t length) { return length == 0; })) length_count = 0;

    TerminalKeyDecoder decoder;
    std::vector<RawKey> keys, want;
    std::size_t at = 0, turn = 0;
    std::int64_t now_ms = 0;
    do {
        const std::size_t length = length_count == 0
                                       ? stream.size()
                                       : std::min<std::size_t>(lengths[turn++ % length_count], stream.size() - at);
        const std::string_view read = stream.substr(at, length);
        at += length;
        append(keys, feed_terminal_bytes(decoder, read, now_ms));
        require(decoder.pending.size() < longest_sequence_bytes, "an unfinished sequence grew past the longest key");
        const std::int64_t wait_ms = lone_escape_wait_ms(decoder, now_ms);
        if (!terminal_sequence_pending(decoder))
            require(wait_ms == -1, "a wait with nothing pending");
        else if (!read.empty())
            require(wait_ms == lone_escape_ms, "the lone-escape wait does not start at the last bytes");
        if (flush_after_each_read) {
            // A wait that runs out ends the read's keys there, as if the stream ended.
            append(keys, flush_terminal_keys(decoder));
            require(!terminal_sequence_pending(decoder), "a flush left bytes pending");
            append(want, decode_terminal_bytes(read));
        }
        now_ms += 1;
    } while (at < stream.size());
    append(keys, flush_terminal_keys(decoder));
    require(!terminal_sequence_pending(decoder), "the end left bytes pending");
    if (!flush_after_each_read) want = decode_terminal_bytes(stream);
    require(same_keys(keys, want), "the reads gave other keys than the whole stream");
    return 0;
}
