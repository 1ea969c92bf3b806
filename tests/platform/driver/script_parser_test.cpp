// How script lines split into words: comments, quotes, escapes, and where a broken line is reported.
#include "platform/driver/script_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Feeds whole scripts to the parser and compares the lines it keeps, each with its original number
// and its words. A table covers comments, quotes, escapes, byte order marks and a broken line. A
// separate test covers the way back, where Quote turns a word into text that parses to the same
// word.
struct ParseCase {
    const char* name;
    const char* script;
    // Lines kept, each as its number and words.
    std::vector<std::pair<int, std::vector<std::string>>> lines;
    // 0 when the script parses. Otherwise parsing stops there: lines before it are kept and later
    // ones are not.
    int errorLine;
};

class ScriptParserCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParserCases, SplitsLinesIntoWords) {
    const ParseCase& c = GetParam();
    ParsedScript parsed = ScriptParser::Parse(c.script);
    EXPECT_EQ(parsed.errorLine, c.errorLine) << parsed.error;
    // Stops the test on a mismatch, so the loop cannot index past the parsed lines.
    ASSERT_EQ(parsed.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(parsed.lines[i].number, c.lines[i].first);
        EXPECT_EQ(parsed.lines[i].words, c.lines[i].second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptParserCases,
    ::testing::Values(
        ParseCase{"BlankAndCommentLinesKeepTheNumbers",
                  "# start\n\n  frames 10\r\n\t# indented\nseconds 1.5",
                  {{3, {"frames", "10"}}, {5, {"seconds", "1.5"}}},
                  0},
        ParseCase{"CommentAfterWords", "frames 2 # wait a little\n", {{1, {"frames", "2"}}}, 0},
        ParseCase{"HashInsideAWordOrQuotes",
                  "until \"#1 done\" 3\ntap Canvas/Item#2",
                  {{1, {"until", "#1 done", "3"}}, {2, {"tap", "Canvas/Item#2"}}},
                  0},
        ParseCase{"QuotesJoinWordsWithSpaces",
                  "tap \"Main Camera/Pan\"\ntap Canvas/\"Play Button\"",
                  {{1, {"tap", "Main Camera/Pan"}}, {2, {"tap", "Canvas/Play Button"}}},
                  0},
        ParseCase{"EscapesInQuotes", R"(until "say \"hi\" \\ \n" 1)", {{1, {"until", R"(say "hi" \ \n)", "1"}}}, 0},
        ParseCase{"EmptyQuotedWord", "until \"\" 1", {{1, {"until", "", "1"}}}, 0},
        ParseCase{"ByteOrderMarkBeforeLineOne",
                  "\xEF\xBB\xBF"
                  "frames 1\n\xEF\xBB\xBF"
                  "frames 2",
                  {{1, {"frames", "1"}},
                   {2,
                    {"\xEF\xBB\xBF"
                     "frames",
                     "2"}}},
                  0},
        ParseCase{
            "UnclosedQuoteNamesItsLine", "frames 1\n# fine\nuntil \"never 2\nframes 1", {{1, {"frames", "1"}}}, 3}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ScriptParser, QuotesOnlyWordsThatNeedIt) {
    EXPECT_EQ(ScriptParser::Quote("Canvas/Panel"), "Canvas/Panel");
    EXPECT_EQ(ScriptParser::Quote("Main Camera"), "\"Main Camera\"");
    // Unquoted, this word would read back as a comment, and the empty one below would vanish.
    EXPECT_EQ(ScriptParser::Quote("#tag"), "\"#tag\"");
    EXPECT_EQ(ScriptParser::Quote(""), "\"\"");
    // QuoteText writes a line break as \n, which the parser does not turn back, so it is no round
    // trip like Quote.
    EXPECT_EQ(ScriptParser::QuoteText("two\nlines \"x\""), R"("two\nlines \"x\"")");
    // What Quote writes reads back as the same word.
    ParsedScript back = ScriptParser::Parse("w " + ScriptParser::Quote(R"(a "b" \c)"));
    ASSERT_EQ(back.lines.size(), 1u);
    EXPECT_EQ(back.lines[0].words[1], R"(a "b" \c)");
}

}  // namespace
