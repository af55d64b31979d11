#include <gtest/gtest.h>

#include "platform/drawable_text.h"

namespace {
TEST(DrawableText, WhatTheFontCannotDrawShowsAsOneQuestionMarkEach)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"som.zs4", "som.zs4"},
        {"my saves/som 2.zs4", "my saves/som 2.zs4"},
        {"~!@#$%^&*()_+{}|:\"<>?`-=[]\\;',./", "~!@#$%^&*()_+{}|:\"<>?`-=[]\\;',./"},
        {"K\xC3\xA4se.zs4", "K?se.zs4"},   // two-byte character
        {"\xE2\x82\xAC.zs4", "?.zs4"},     // three bytes
        {"\xF0\x9F\x98\x80.zs4", "?.zs4"}, // four bytes
        {"tab\there", "tab?here"},         // a control character
        {"line\nend\x7F", "line?end?"},    // line end and delete
        {"\xA4\xA4", "??"},                // stray continuation bytes
        {"\xC3", "?"},                     // a sequence cut short at the end
        {"\xC3z", "?z"},                   // ... or by a plain character
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(drawable_text(c.text), c.shown) << c.text;
}
} // namespace
