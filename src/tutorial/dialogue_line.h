#pragma once
// One line of a portrait conversation, and the conversations written in content (a comma-separated table:
// LevelID, Order, Speaker, Side, Portrait, Emotion, Text, with Text a localization key).

#include <string>
#include <string_view>
#include <vector>

struct DialogueLine {
    int LevelID = 0;
    int Order = 0;
    std::string Speaker;
    std::string Side;  // "left" in any letter case puts the speaker on the left, anything else on the right
    std::string Portrait;
    std::string Emotion;
    std::string Text;
};

// The lines of one level's conversation in Order, from the table's text; rows that cannot be read are skipped
// with a warning, an unknown level gives none.
std::vector<DialogueLine> ReadConversation(std::string_view table, int levelId);
// The same from content/tutorial/dialogues.csv of the content folder.
std::vector<DialogueLine> LoadConversation(int levelId);
