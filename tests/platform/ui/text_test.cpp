// What a player reads of a text with style tags.
#include "platform/ui/text.h"

#include <gtest/gtest.h>

using engine::Text;

namespace {

// A tag goes only when it is a known one, well formed and closed. Everything else must come back
// character for character: <#12345> has five digits where a colour has six, and the cut-off tag
// lacks its closing bracket.
TEST(TextTags, StripTagsKeepsOnlyWhatIsRead) {
    struct Case {
        const char* tagged;
        const char* plain;
    } cases[] = {
        {"<color=#FFBF2B>250</color> coins", "250 coins"},
        {"<#A42D14>Welcome</color> Ann!", "Welcome Ann!"},
        {"<b>Big</b> <i>news</i> <size=40>now</size>", "Big news now"},
        {"3 < 5 and <unknown> stay", "3 < 5 and <unknown> stay"},
        {"<#12345> is no colour", "<#12345> is no colour"},
        {"cut off <color=#FF0000", "cut off <color=#FF0000"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::StripTags(c.tagged), c.plain) << c.tagged;
}

}  // namespace
