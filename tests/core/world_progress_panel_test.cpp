// A world's card: its name, coins, last starred level and stars from the world's restaurant records.
#include "core/world_progress_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization.h"
#include "core/progress_record_builder.h"
#include "platform/engine/resources.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using L = LEVEL_DIFFICULTY;

// Fills a world's progress card from generated records and compares its four texts. Each case
// gives a world plan, which is coins plus one list of level difficulties per restaurant, and the
// texts expected from it. The index is zero-based, while the card's name counts from 1.
struct CardCase {
    const char* name;
    int index;
    WorldPlan world;
    const char* worldName;
    const char* coins;
    const char* lastLevel;
    const char* stars;
};

// GoogleTest picks this up to print a parameter by its name; otherwise it would dump the struct's
// raw bytes.
void PrintTo(const CardCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldProgressPanelTest : public EngineTest, public ::testing::WithParamInterface<CardCase> {
protected:
    ProgressRecordBuilder records;
};

TEST_P(WorldProgressPanelTest, SummarizesTheWorldsRestaurants) {
    // The card's title takes its word from the localization table, so the table must be loaded
    // before the card is updated.
    Localization::Parse("Key,English\nLabel.World,World\n");
    const CardCase& c = GetParam();
    // The plan is repeated index + 1 times so that a world exists at that index: index 2 needs
    // three worlds.
    auto record = records.Record(std::vector<WorldPlan>(static_cast<size_t>(c.index) + 1, c.world));
    engine::Node* node = engine::Instantiate(BuildWorldProgressCard());
    auto* card = node->GetComponent<WorldProgressPanel>();
    card->UpdatePanel(*record->progress->World(c.index), c.index);
    EXPECT_EQ(card->worldName->text, c.worldName);
    EXPECT_EQ(card->coinsAmount->text, c.coins);
    EXPECT_EQ(card->lastLevel->text, c.lastLevel);
    EXPECT_EQ(card->totalStars->text, c.stars);
}

// 3 + 3 + 2 + 1 = 9 stars, the last of them on level 4.
const std::vector<L> kTenStarred = {L::THREE_STAR, L::THREE_STAR, L::TWO_STAR, L::ONE_STAR, L::UNLOCKED,
                                    L::LOCKED,     L::LOCKED,     L::LOCKED,   L::LOCKED,   L::LOCKED};
// 3 + 1 + 2 = 6 stars, the last of them on level 3.
const std::vector<L> kTenLastStarredThird = {L::THREE_STAR, L::ONE_STAR, L::TWO_STAR, L::UNLOCKED, L::LOCKED,
                                             L::LOCKED,     L::LOCKED,   L::LOCKED,   L::LOCKED,   L::LOCKED};

// In the first case 9 + 6 = 15 stars, and the last starred level is the third of restaurant 2; the
// empty third restaurant does not move it. An empty restaurant in front is skipped in the
// numbering too, hence 1-2. Without any star the level part falls back to 1, and without
// restaurants the first part is 0.
INSTANTIATE_TEST_SUITE_P(
    Worlds, WorldProgressPanelTest,
    ::testing::Values(
        CardCase{"TwoRestaurantsPlayedAndAnEmptyOne",
                 1,
                 {12345, {kTenStarred, kTenLastStarredThird, {}}},
                 "World 2",
                 "12,345",
                 "2-3",
                 "15"},
        CardCase{
            "AnEmptyRestaurantFirstIsNotCounted", 0, {0, {{}, {L::ONE_STAR, L::ONE_STAR}}}, "World 1", "0", "1-2", "2"},
        CardCase{
            "ADifficultyAboveThreeCountsThree", 2, {7, {{static_cast<L>(5), L::UNLOCKED}}}, "World 3", "7", "1-1", "3"},
        CardCase{"NoStarYet", 0, {100, {{L::UNLOCKED, L::LOCKED}}}, "World 1", "100", "1-1", "0"},
        CardCase{"NoRestaurantRecords", 0, {0, {}}, "World 1", "0", "0-1", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
