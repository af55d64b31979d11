#include "platform/window_key_mapping.h"

#include "platform/keyboard.h"

namespace {
constexpr std::uint8_t delete_character = 127;

// The cursor block's keys and their twins on the keypad, which are cursor keys when they
// type nothing (with Num Lock on they type digits).
struct Extended {
    int cursor_key, keypad_key;
    std::uint8_t scan_code;
};
constexpr Extended extended_keys[] = {
    {usb_key::up, usb_key::keypad_8, scan::up},           {usb_key::down, usb_key::keypad_2, scan::down},
    {usb_key::left, usb_key::keypad_4, scan::left},       {usb_key::right, usb_key::keypad_6, scan::right},
    {usb_key::page_up, usb_key::keypad_9, scan::page_up}, {usb_key::page_down, usb_key::keypad_3, scan::page_down},
    {usb_key::home, usb_key::keypad_7, scan::home},       {usb_key::end, usb_key::keypad_1, scan::end},
    {usb_key::insert, usb_key::keypad_0, scan::insert},   {usb_key::del, usb_key::keypad_period, scan::del},
};

bool letter(std::uint32_t character) { return character >= 'a' && character <= 'z'; }

// The key a press that typed no text stands for; false for keys like Shift on their own.
bool untyped_key(const WindowKeyPress& press, RawKey& raw)
{
    for (const Extended& e : extended_keys) {
        if (press.usb_usage == e.cursor_key) return raw = {cursor_block, e.scan_code}, true;
        if (press.usb_usage == e.keypad_key) return raw = {0, e.scan_code}, true;
    }
    if (press.usb_usage >= usb_key::f1 && press.usb_usage <= usb_key::f10)
        return raw = {0, scan::function_key(1 + press.usb_usage - usb_key::f1)}, true;
    if (press.usb_usage == usb_key::f12) return raw = {0, scan::f12}, true;
    if (press.usb_usage == usb_key::keypad_enter) return raw = raw_key::enter, true;
    // By the character, so that a layout that moves Esc or Tab moves them here too.
    switch (press.character) {
    case raw_key::escape.char_code: return raw = raw_key::escape, true;
    case raw_key::enter.char_code: return raw = raw_key::enter, true;
    case raw_key::backspace.char_code: return raw = raw_key::backspace, true;
    case raw_key::tab.char_code: return raw = raw_key::tab, true;
    default: break;
    }
    // Ctrl with a letter types no text: it is the control character a terminal sends.
    if (press.ctrl && !press.alt && letter(press.character))
        return raw = {static_cast<std::uint8_t>(press.character & 0x1F), 0}, true;
    return false;
}
} // namespace

std::vector<RawKey> window_stroke_keys(const WindowKeyPress& press, std::string_view text)
{
    if (!text.empty()) return window_text_keys(text);
    RawKey raw{};
    if (untyped_key(press, raw)) return {raw};
    return {};
}

std::vector<RawKey> window_text_keys(std::string_view utf8)
{
    std::vector<RawKey> keys;
    for (const char c : utf8) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Every byte of a longer character is 0x80 or more, so none passes for ASCII.
        if (byte >= ' ' && byte < delete_character) keys.push_back({byte, 0});
    }
    return keys;
}
