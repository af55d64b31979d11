#pragma once
// Terminal bytes to key presses across reads: a read may end inside an escape sequence,
// so the start of one is kept until the next read finishes it. A lone ESC cannot be told
// from the start of a sequence until more bytes come or none come in time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

// How long a lone ESC waits for the rest of a sequence before it is the Esc key; a
// terminal sends a key's sequence in one write, so its bytes come far closer together.
inline constexpr std::int64_t lone_escape_ms = 40;

// No terminal key is longer; a longer "sequence" is taken as one unknown key there, so
// bytes that never finish one cannot pile up.
inline constexpr std::size_t longest_sequence_bytes = 32;

struct TerminalKeyDecoder {
    std::string pending;           // the unfinished sequence the next read may finish
    std::int64_t last_byte_ms = 0; // when the last bytes came, on the caller's clock
};

// The keys the bytes finish, in order; an unfinished sequence at their end stays pending.
// now_ms is any clock that does not jump, the same one lone_escape_wait_ms is asked with.
std::vector<RawKey> feed_terminal_bytes(TerminalKeyDecoder& decoder, std::string_view bytes, std::int64_t now_ms);

bool terminal_sequence_pending(const TerminalKeyDecoder& decoder);

// How long to wait for more bytes before flushing: -1 when nothing is pending, 0 when
// the flush is due.
std::int64_t lone_escape_wait_ms(const TerminalKeyDecoder& decoder, std::int64_t now_ms);

// Nothing more came in time, or the input ended: the pending bytes are taken as they
// stand (a lone ESC is Esc, an unfinished sequence an unknown key), and nothing stays pending.
std::vector<RawKey> flush_terminal_keys(TerminalKeyDecoder& decoder);

// Turns bytes read from a terminal into key presses: ordinary bytes are keys of their
// own, escape sequences of the cursor, paging and function keys become extended keys,
// and an escape with nothing recognisable after it is the Esc key. The bytes are the
// whole input, up to its end; input that comes in reads goes through TerminalKeyDecoder.
std::vector<RawKey> decode_terminal_bytes(std::string_view bytes);
