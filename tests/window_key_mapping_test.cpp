/*
 * Checks how one window key press, together with the text the keyboard layout typed for it,
 * becomes the viewer's keys. arrived runs a press through window_stroke_keys and decode_key, and
 * the first test compares that with a table of presses. In the table, any press that types text
 * brings the keys of that text whatever its key code. A press without text brings a control
 * character for Ctrl with a letter, or a fixed key for the navigation, editing, keypad and
 * function keys. Shift, Ctrl, dead keys and F11 bring nothing. The second test feeds text alone
 * through window_text_keys and expects one key per printable ASCII character.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "platform/window_key_mapping.h"
#include "tests/test_host.h"

namespace {
// What the window's key press and the text it typed bring together: one press never
// arrives twice.
std::vector<Key> arrived(const WindowKeyPress& press, std::string_view text)
{
    std::vector<Key> keys;
    // Decodes every raw key the press yields, so a press that yields two keys would fail the
    // comparison.
    for (RawKey raw : window_stroke_keys(press, text)) keys.push_back(decode_key(raw));
    return keys;
}

// A key with no character, known by its scan code alone.
Key extended(std::uint8_t scan_code) { return Key{'\0', static_cast<char>(scan_code)}; }

// The USB usage numbers of the keys that type text, as the window reports them.
constexpr int usb_a = 0x04, usb_q = 0x14, usb_w = 0x1A, usb_c = 0x06, usb_m = 0x10, usb_slash = 0x38;
// The usage numbers are those of the USB HID keyboard page; for example, 0x57 is the keypad's +
// and 0x5D is the keypad's 5.
constexpr int usb_minus = 0x2D, usb_space = 0x2C, usb_keypad_plus = 0x57, usb_keypad_5 = 0x5D, usb_1 = 0x1E;
// 0xE1 and 0xE0 are the HID usages of the left Shift and left Ctrl.
constexpr int usb_shift = 0xE1, usb_ctrl = 0xE0, usb_f11 = usb_key::f11;

TEST(WindowKeyMapping, EachPressArrivesOnceAsTheKeyItIs)
{
    struct Case {
        const char* what;
        WindowKeyPress press;
        std::string_view text; // what the layout typed with it
        std::vector<Key> want;
    };
    // The Shift key pressed alone.
    const WindowKeyPress shift{.usb_usage = usb_shift};
    // The same key, the minus key, brings ? or nothing depending on its text alone. Upper-case
    // letters must come as letters even where the cases name an arrow key that shares the letter.
    // Ctrl with Alt is taken as typing when the layout typed text.
    const Case cases[] = {
        // Characters come from the text alone, whatever the key and the layout.
        {"q", {.usb_usage = usb_q, .character = 'q'}, "q", {Key("q")}},
        {"Shift+/ is ?", {.usb_usage = usb_slash, .character = '/'}, "?", {Key("?")}},
        {"? on a German layout: Shift and the key of ß", {.usb_usage = usb_minus, .character = 0xDF}, "?", {Key("?")}},
        {"ß itself, which no key of the viewer's is", {.usb_usage = usb_minus, .character = 0xDF}, "\xc3\x9f", {}},
        {"Shift+m is M, not the Right arrow", {.usb_usage = usb_m, .character = 'm'}, "M", {Key("M")}},
        {"Shift+n is N", {.usb_usage = 0x11, .character = 'n'}, "N", {Key("N")}},
        {"Shift+p is P, not Down", {.usb_usage = 0x13, .character = 'p'}, "P", {Key("P")}},
        {"Shift+h is H, not Up", {.usb_usage = 0x0B, .character = 'h'}, "H", {Key("H")}},
        {"Space", {.usb_usage = usb_space, .character = ' '}, " ", {keys::space}},
        {"a digit", {.usb_usage = usb_1, .character = '1'}, "1", {Key("1")}},
        {"a dead key, which types nothing yet", {.usb_usage = 0x35, .character = '^'}, "", {}},
        {"the keypad's +", {.usb_usage = usb_keypad_plus, .character = 0}, "+", {Key("+")}},
        {"a keypad digit with Num Lock", {.usb_usage = usb_key::keypad_8}, "8", {Key("8")}},
        {"the keypad's decimal key with Num Lock, German", {.usb_usage = usb_key::keypad_period}, ",", {Key(",")}},
        {"Alt with a letter types the letter", {.usb_usage = usb_a, .character = 'a', .alt = true}, "a", {Key("a")}},
        {"Shift alone", shift, "", {}},
        {"Ctrl alone", {.usb_usage = usb_ctrl}, "", {}},
        {"the keypad's 5 without Num Lock", {.usb_usage = usb_keypad_5}, "", {}},
        // Ctrl with a letter types nothing: the control character, as a terminal sends it.
        {"Ctrl+Q", {.usb_usage = usb_q, .character = 'q', .ctrl = true}, "", {Key("\x11")}},
        {"Ctrl+W", {.usb_usage = usb_w, .character = 'w', .ctrl = true}, "", {Key("\x17")}},
        {"Ctrl+C", {.usb_usage = usb_c, .character = 'c', .ctrl = true}, "", {Key("\x03")}},
        {"Ctrl+A", {.usb_usage = usb_a, .character = 'a', .ctrl = true}, "", {Key("\x01")}},
        {"Ctrl+Shift+Q", {.usb_usage = usb_q, .character = 'q', .ctrl = true}, "", {Key("\x11")}},
        {"Ctrl+Alt+Q: AltGr on some layouts, which types",
         {.usb_usage = usb_q, .character = 'q', .ctrl = true, .alt = true},
         "@",
         {Key("@")}},
        {"Ctrl with a digit types what its text says",
         {.usb_usage = usb_1, .character = '1', .ctrl = true},
         "1",
         {Key("1")}},
        // The keys that type nothing keep their values.
        {"Esc", {.usb_usage = usb_key::escape, .character = 27}, "", {keys::esc}},
        {"Enter", {.usb_usage = usb_key::enter, .character = 13}, "", {Key("\r")}},
        {"the keypad's Enter", {.usb_usage = usb_key::keypad_enter}, "", {Key("\r")}},
        {"Backspace", {.usb_usage = usb_key::backspace, .character = 8}, "", {Key("\b")}},
        {"Tab", {.usb_usage = usb_key::tab, .character = 9}, "", {Key("\t")}},
        {"Right, which shares M's letter", {.usb_usage = usb_key::right}, "", {keys::right}},
        {"Up", {.usb_usage = usb_key::up}, "", {keys::up}},
        {"Down", {.usb_usage = usb_key::down}, "", {keys::down}},
        {"Left", {.usb_usage = usb_key::left}, "", {keys::left}},
        {"PgUp", {.usb_usage = usb_key::page_up}, "", {keys::page_up}},
        {"PgDn, which shares Q's letter", {.usb_usage = usb_key::page_down}, "", {keys::page_down}},
        {"Home", {.usb_usage = usb_key::home}, "", {keys::home}},
        {"End", {.usb_usage = usb_key::end}, "", {keys::end}},
        {"Insert", {.usb_usage = usb_key::insert}, "", {extended(scan::insert)}},
        {"Delete", {.usb_usage = usb_key::del}, "", {extended(scan::del)}},
        {"Ctrl+Right", {.usb_usage = usb_key::right, .ctrl = true}, "", {keys::right}},
        {"the keypad's 8 without Num Lock", {.usb_usage = usb_key::keypad_8}, "", {keys::up}},
        {"the keypad's 3 without Num Lock", {.usb_usage = usb_key::keypad_3}, "", {keys::page_down}},
        {"the keypad's . without Num Lock", {.usb_usage = usb_key::keypad_period}, "", {extended(scan::del)}},
        {"F1", {.usb_usage = usb_key::f1}, "", {extended(0x3B)}},
        {"F10", {.usb_usage = usb_key::f10}, "", {extended(0x44)}},
        {"F12", {.usb_usage = usb_key::f12}, "", {extended(0x86)}},
        {"F11 is the window's own (full screen)", {.usb_usage = usb_f11}, "", {}},
    };
    // An empty want means the press must bring no key at all.
    for (const Case& c : cases) EXPECT_EQ(arrived(c.press, c.text), c.want) << c.what;
}

TEST(WindowKeyMapping, TextBringsOneKeyForEachPrintableCharacter)
{
    struct Case {
        std::string_view text;
        std::string want; // one key for each character
    };
    // Multi-byte UTF-8 text brings no key, and none of its bytes is let through, so "été" brings
    // only t. DEL (0x7f) brings none.
    const Case cases[] = {
        {"?", "?"},
        {"+-=:,", "+-=:,"}, // an input method may hand over several at once
        {"tgmMnN", "tgmMnN"},
        {"0123456789", "0123456789"},
        {"\xc3\xa9t\xc3\xa9", "t"}, // é brings none, and none of its bytes passes for another key
        {"\xe2\x82\xac", ""},       // the euro sign
        {"\x7f", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string got;
        for (RawKey raw : window_text_keys(c.text)) {
            // Text keys always carry scan code 0, so no character can be read as an extended key.
            EXPECT_EQ(raw.scan_code, 0) << c.text;
            got += decode_key(raw);
        }
        // PrintToString shows any non-printable bytes of the text escaped in the failure message.
        EXPECT_EQ(got, c.want) << ::testing::PrintToString(std::string(c.text));
    }
}
} // namespace
