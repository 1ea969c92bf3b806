// Interface texts in every language the game ships: each character drawn by a face that has it, and wrapped
// lines that stay inside their width, broken at spaces or between Japanese characters but never before closing
// punctuation.
#include "platform/render/text_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Checks how interface text is cut into units that may wrap, and how whole texts are then drawn.
// The LineUnits cases need no fonts and compare plain strings, while the drawing cases render real
// pictures through the engine fixture and depend on installed fonts. A last test fixes the order
// in which faces are tried for a language, which is what lets Japanese text be drawn under a Latin
// language too.
struct UnitsCase {
    const char* name;
    const char* text;
    std::vector<std::string> units;
};

class TextPainterLineUnits : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(TextPainterLineUnits, BreakOnlyWhereTheScriptAllows) {
    EXPECT_EQ(TextPainter::LineUnits(GetParam().text), GetParam().units);
}

// In each case the units joined together give the input back, so nothing is lost or trimmed: two
// spaces stay one unit of two. Characters that may not start a line join the unit before them, as
// in "い、", and an opening bracket joins the one after it. The last case ends in two bytes of a
// three-byte UTF-8 character, which stay with the word.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TextPainterLineUnits,
    ::testing::Values(UnitsCase{"Words", "Serve 6  dishes", {"Serve", " ", "6", "  ", "dishes"}},
                      UnitsCase{"Japanese", "料理を出す", {"料", "理", "を", "出", "す"}},
                      UnitsCase{"ClosingPunctuationStays", "はい、そう。", {"は", "い、", "そ", "う。"}},
                      UnitsCase{"SmallKanaAndLongVowelStay", "チョコレート", {"チョ", "コ", "レー", "ト"}},
                      UnitsCase{"OpeningBracketStays", "「はい」", {"「は", "い」"}},
                      UnitsCase{"DotsStayWithTheWord", "読み込み中...", {"読", "み", "込", "み", "中..."}},
                      UnitsCase{"LatinInsideJapanese", "コイン50枚", {"コ", "イ", "ン", "50", "枚"}},
                      UnitsCase{"BrokenBytesPassThrough", "a\xE6\x96", {"a\xE6\x96"}}),
    [](const ::testing::TestParamInfo<UnitsCase>& info) { return std::string(info.param.name); });

struct DrawCase {
    const char* name;
    SystemLanguage language;
    const char* text;
};

// Takes WithParamInterface instead of TestWithParam, since EngineTest already brings the gtest
// base class and a second one would be ambiguous.
class TextPainterDraw : public EngineTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(TextPainterDraw, EveryCharacterHasAGlyphAndTheLinesStayInTheirWidth) {
    TextPainter painter;
    ASSERT_TRUE(painter.FontsAvailable()) << "fonts-dejavu-core is needed";
    TextPainter::Request request;
    request.text = GetParam().text;
    request.language = GetParam().language;
    request.fontSize = 32;
    request.wrapWidth = 240;
    // The count is read before and after Render, so only glyphs missed by this request can fail
    // the test.
    const std::size_t missingBefore = painter.MissingGlyphs();
    auto picture = painter.Render(request);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(painter.MissingGlyphs(), missingBefore) << "fonts-ipafont-gothic draws the Japanese characters";
    EXPECT_LE(picture->width, 240);
    // With full-width characters about 32 wide, some seven fit into 240, so the 33 characters of
    // the Japanese text need at least five lines; three is a loose lower bound that the other
    // languages share.
    EXPECT_GE(picture->height, 3 * 32) << "the text takes several lines";
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Render:"));
}

// The second case draws the same Japanese text under English, where the Latin face comes first, so
// each character it lacks has to be found further down the chain.
INSTANTIATE_TEST_SUITE_P(
    Languages, TextPainterDraw,
    ::testing::Values(DrawCase{"Japanese", SystemLanguage::Japanese,
                               "お客様が来ました。注文の料理を作って、冷めないうちに出しましょう！"},
                      DrawCase{"JapaneseInALatinChain", SystemLanguage::English,
                               "お客様が来ました。注文の料理を作って、冷めないうちに出しましょう！"},
                      DrawCase{"Russian", SystemLanguage::Russian,
                               "Обслужите шесть посетителей до закрытия кафе сегодня"},
                      DrawCase{"German", SystemLanguage::German, "Bediene sechs Gäste, bevor das Café heute schließt"}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(TextPainterFonts, JapaneseIsDrawnWithTheJapaneseFaceFirstAndTheLatinOneAfter) {
    using Face = TextPainter::Face;
    EXPECT_EQ(TextPainter::FontChain(SystemLanguage::Japanese), (std::vector<Face>{Face::Japanese, Face::Latin}));
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Russian, SystemLanguage::French}) {
        EXPECT_EQ(TextPainter::FontChain(language), (std::vector<Face>{Face::Latin, Face::Japanese}));
    }
}

}  // namespace
