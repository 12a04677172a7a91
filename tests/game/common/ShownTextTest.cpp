#include <gtest/gtest.h>

#include "game/common/ShownText.h"

using ringfall::ShownText;

TEST(ShownTextTest, OutsideTextsAreEscapedAndCapped) {
    const std::string wj = "\u2060";  // breaks a tag so it shows as typed
    struct Case {
        std::string raw;
        std::string shown;
    } cases[] = {
        {"Ann", "Ann"},
        {"Zo\xc3\xab 50%", "Zo\xc3\xab 50%"},
        {"<color=#f00>Boss</color>", "<" + wj + "color=#f00>Boss<" + wj + "/color>"},
        {"a\tb\r\nc\x7f"
         "d",
         "abcd"},
        {"  padded \r", "padded"},
        {"\u202eevil", "evil"},  // a direction override cannot flip the row
        {std::string("bad\xff\xc3", 5), "bad\ufffd\ufffd"},
        {std::string(30, 'x'), std::string(23, 'x') + "\u2026"},
        {std::string(24, 'y'), std::string(24, 'y')},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.raw), c.shown) << c.raw;
    // The cap counts code points, not bytes, and never cuts a character in two.
    std::string cjk;
    for (int i = 0; i < 30; ++i) cjk += "\u540d";
    std::string capped = ShownText(cjk, 5);
    EXPECT_EQ(capped, "\u540d\u540d\u540d\u540d\u2026");
}
