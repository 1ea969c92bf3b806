// Style tags of texts read into coloured, sized and weighted runs.
#include "platform/render/styled_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.h"

using namespace engine;

namespace {

// Feeds tagged strings to ParseStyledText and compares the result, line by line and run by run,
// with hand-written runs. Each case starts from the kBase colour and size 32, which the run
// helpers repeat, so an expected run spells out just what a tag changed. The runs are then joined
// again and held against Text::StripTags, which keeps the two readers of the tags in agreement.
// ParseHexColor is checked on its own, including the forms it must refuse.
constexpr Color kBase{0.2f, 0.4f, 0.6f, 1};
constexpr Color kRed{1, 0, 0, 1};

struct RunCase {
    const char* name;
    const char* tagged;
    std::vector<std::vector<TextRun>> lines;
};

TextRun Plain(std::string text, float size = 32) {
    return {std::move(text), kBase, size, false, false, false};
}
// Differs from Plain in the last flag as well as the colour: a run whose colour came from a tag is
// marked, one in the base colour is not.
TextRun Tinted(std::string text, Color c, float size = 32) {
    return {std::move(text), c, size, false, false, true};
}

class StyledTextRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(StyledTextRuns, SplitIntoRunsAndLines) {
    const RunCase& c = GetParam();
    std::vector<StyledLine> lines = ParseStyledText(c.tagged, kBase, 32, false, false);
    // Stops here on a mismatch, because the loop below indexes c.lines by the parsed line count.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], c.lines[i]) << "line " << i;

    // What is drawn is exactly what a player reads.
    std::string drawn;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Line breaks are not part of any run, so they are put back between lines; "a\n\nb" gives
        // three lines, the middle one without runs.
        if (i > 0) drawn += '\n';
        for (const TextRun& r : lines[i]) drawn += r.text;
    }
    EXPECT_EQ(drawn, Text::StripTags(c.tagged));
}

TextRun Bold(std::string text) {
    return {std::move(text), kBase, 32, true, false, false};
}

// Closing a tag returns to the enclosing value, and an unreadable colour still takes a level: in
// "UnreadableColourStillNests" the first close ends "nope", so "c" stays red and all three letters
// merge into one run. A percentage counts from the base size, so 50% of 32 is 16.
INSTANTIATE_TEST_SUITE_P(
    Tags, StyledTextRuns,
    ::testing::Values(
        RunCase{"Plain", "Coins", {{Plain("Coins")}}},
        RunCase{"ColourSpan", "a<color=#FF0000>b</color>c", {{Plain("a"), Tinted("b", kRed), Plain("c")}}},
        RunCase{"Shorthand", "<#FF0000>x</color>y", {{Tinted("x", kRed), Plain("y")}}},
        RunCase{"AlphaColour", "<color=#FF000080>x", {{Tinted("x", {1, 0, 0, 128 / 255.0f})}}},
        RunCase{"NamedColour", "<color=red>x</color>", {{Tinted("x", kRed)}}},
        RunCase{"NestedColoursRestore",
                "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
                {{Tinted("a", kRed), Tinted("b", {0, 1, 0, 1}), Tinted("c", kRed), Plain("d")}}},
        RunCase{"StrayCloseIgnored", "a</color>b", {{Plain("ab")}}},
        RunCase{
            "UnreadableColourStillNests", "<color=#FF0000>a<color=nope>b</color>c</color>", {{Tinted("abc", kRed)}}},
        RunCase{"BoldAndItalic", "<b>x</b><i>y</i>", {{Bold("x"), TextRun{"y", kBase, 32, false, true, false}}}},
        RunCase{"SizeInUnitsAndPercent",
                "<size=40>a</size><size=50%>b</size>c",
                {{Plain("a", 40), Plain("b", 16), Plain("c")}}},
        RunCase{"BadSizeKeepsTheSize", "<size=big>a</size>", {{Plain("a")}}},
        RunCase{"OtherAnglesStay", "a<x>b < c", {{Plain("a<x>b < c")}}},
        RunCase{"LineBreaks",
                "one\n<color=#FF0000>two\nthree</color>",
                {{Plain("one")}, {Tinted("two", kRed)}, {Tinted("three", kRed)}}},
        RunCase{"EmptyLine", "a\n\nb", {{Plain("a")}, {}, {Plain("b")}}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(StyledTextColour, ReadsHexAndNamesAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    } cases[] = {
        {"#FF8000", true, {1, 128 / 255.0f, 0, 1}},
        {"#ff800040", true, {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {"\"#000000\"", true, {0, 0, 0, 1}},
        {"white", true, {1, 1, 1, 1}},
        {"#FF80", false, {}},
        {"#GG0000", false, {}},
        {"FF0000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        auto parsed = ParseHexColor(c.text);
        // Must hold before *parsed is read below.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(*parsed, c.color) << c.text;
        }
    }
}

}  // namespace
