// The goal icons that fly to the top bar: each takes its goal's picture at the picture's native size and, on a
// likes or a dishes level, lands with its own sound on the interface channel.
#include "kitchen/customers/customer_objective_element.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/game_sounds.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/audio/audio_recorder.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/level_fixture.h"
#include "support/mini_content.h"
#include "ui/level/game_interface.h"

namespace {

using nlohmann::json;
using Kind = engine::AudioRecorder::Kind;

// One run of the test: `goal` is the level field set to 2, `sprite` both picks out the icons to
// measure and gives the size they must have.
struct GoalCase {
    const char* name;
    const char* goal;    // the level's only goal
    const char* sprite;  // the icon's picture
    std::string_view landing;
    std::string_view silent;  // the other goal's landing sound, never heard here
};

class CustomerObjectiveElementTest : public LevelTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(CustomerObjectiveElementTest, TakesItsGoalsPictureAtItsNativeSizeAndLandsWithItsSound) {
    const GoalCase& c = GetParam();
    // The mixer assigns the group that the recorder entries are checked for below, so the audio
    // node exists before the level starts.
    auto tree = std::make_unique<engine::Node>("AudioManager");
    tree->AddComponent<AudioManager>()->audioMixer = GameSounds::CreateMixer();
    engine::Instantiate(std::move(tree));
    std::string goal = c.goal;
    ASSERT_TRUE(StartLevel({.edit = [goal](json& content) {
        MiniAsset(content, "Cheese")["unlockLevel"] = 3;  // the last level
        auto& l = MiniAsset(content, "Diner.L1.0");
        l["onePlate"] = 1.0;
        l["twoPlate"] = 0.0;
        l["numberCustomers"] = 2;
        // All three goal amounts are zeroed first, so the one written last through `goal` is the
        // only goal the level has.
        l["coins"] = 0;
        l["dishes"] = 0;
        l["likes"] = 0;
        l[goal] = 2;
    }}));
    int landed = 0;
    // The callback writes to `landed` by reference. `landed` is declared before the handle, so it
    // is destroyed after it.
    auto count = CustomerObjectiveElement::CustomerObjectiveElementFinish.Add([&] { ++landed; });
    ASSERT_TRUE(ServeUntil([&] { return landed > 0; }, 30));
    Frames(1);

    engine::AudioRecorder& sounds = *engine::AudioRecorder::Installed();
    // Compared with `landed` rather than with 1, because two icons may land in the frame that ends
    // the serving loop.
    EXPECT_EQ(sounds.Count(Kind::Start, c.landing), landed);
    EXPECT_EQ(sounds.Count(Kind::Start, c.silent), 0);
    for (const engine::AudioRecorder::Entry& e : sounds.Entries()) {
        if (e.kind == Kind::Start && e.clip == c.landing) {
            EXPECT_EQ(e.group, "UI") << "an interface sound";
        }
    }
    int pictured = 0;
    for (auto* icon : Interface().CustomerPrefabs()->GetComponentsInChildren<CustomerObjectiveElement>(true)) {
        // Icons showing another picture are skipped, so the loop could pass without measuring
        // anything. The count checked after it rules that out.
        if (icon->image->sprite != c.sprite) continue;
        ++pictured;
        EXPECT_EQ(icon->GetNode()->GetComponent<engine::RectTransform>()->SizeDelta(),
                  engine::Image::NaturalSize(c.sprite));
    }
    EXPECT_GT(pictured, 0) << "an icon that flew took the goal's picture";
}

// The two cases mirror each other: the landing sound of one is the sound that must stay silent in
// the other.
INSTANTIATE_TEST_SUITE_P(Goals, CustomerObjectiveElementTest,
                         ::testing::Values(GoalCase{"Likes", "likes", "UI/Like", GameSounds::kObjectiveLike,
                                                    GameSounds::kObjectivePlate},
                                           GoalCase{"Dishes", "dishes", "UI/Icon/Dish", GameSounds::kObjectivePlate,
                                                    GameSounds::kObjectiveLike}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
