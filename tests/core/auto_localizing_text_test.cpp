// Texts that localize themselves: waiting for the tables, and following a change of language.
#include "core/auto_localizing_text.h"

#include <gtest/gtest.h>

#include "core/localization.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

// Puts a text holding a localization key beside the component that replaces it, and checks when
// the shown string changes: in a frame once the tables are parsed, at a language event, and on
// being enabled again. The language source reads the fixture's field, so a test sets `language`
// before it raises the event.
class AutoLocalizingTextTest : public UiTest {
protected:
    AutoLocalizingTextTest() {
        Localization::SetLanguageSource([this] { return language; });
        auto* node = AddRect(CanvasNode(), "Title", {100, 100}, {200, 50})->GetNode();
        text = node->AddComponent<engine::Text>();
        text->text = "Label.Play";
        localizing = node->AddComponent<AutoLocalizingText>();
    }

    SystemLanguage language = SystemLanguage::English;
    engine::Text* text = nullptr;
    AutoLocalizingText* localizing = nullptr;
};

TEST_F(AutoLocalizingTextTest, WaitsForTheTablesThenShowsItsKeysText) {
    EXPECT_EQ(localizing->StartingKey(), "Label.Play");
    Frames(3);
    EXPECT_EQ(text->text, "Label.Play");
    Localization::Parse("Key,English,French\nLabel.Play,Play,Jouer\n");
    // Parsing alone changes nothing on screen; the component picks the tables up in its next
    // frame.
    EXPECT_EQ(text->text, "Label.Play");
    Frames(1);
    EXPECT_EQ(text->text, "Play");
}

TEST_F(AutoLocalizingTextTest, FollowsTheLanguageWhileEnabledAndCatchesUpWhenEnabledAgain) {
    Localization::Parse("Key,English,French,German\nLabel.Play,Play,Jouer,Spielen\n");
    Frames(1);
    language = SystemLanguage::French;
    Localization::onLanguageChanged.Raise(language);
    EXPECT_EQ(text->text, "Jouer");

    localizing->SetEnabled(false);
    language = SystemLanguage::German;
    // The disabled component misses this event, so the French text stays until enabling looks the
    // key up again.
    Localization::onLanguageChanged.Raise(language);
    EXPECT_EQ(text->text, "Jouer");
    localizing->SetEnabled(true);
    EXPECT_EQ(text->text, "Spielen");
}

}  // namespace
