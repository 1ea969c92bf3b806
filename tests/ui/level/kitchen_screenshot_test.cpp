// What a player sees in the middle of the first level: the donut café's kitchen drawn by the software renderer at
// the phone's 720 x 1280, with customers seated and ordering, an egg frying, a plate filled and the level interface,
// compared with a checked-in picture (tests/golden/render/README.md says how to regenerate it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/localization.h"
#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/zone_data_so.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/player_settings_data.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/level/combo_panel.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_scene.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/plates/plate.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/render/frame_image.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_painter.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_area_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/text.h"
#include "support/game_content_fixture.h"
#include "support/test_kitchen.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/game_interface.h"
#include "ui/level/game_top_bar.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr long kPixelsOverAllowed = 200;

class KitchenScreenshotTest : public GameContentTest {
protected:
    void SetUp() override {
        StartOnGameContent();
        ASSERT_TRUE(KitchenScene::RegisterKitchenScenes());
        EnterRestaurant(0, 0, 0);
        // A player who has opened the whole restaurant: the cake and freeze buttons show.
        for (int level = 0; level < 12; ++level)
            if (LevelData* open = Progress().GetLevel(0, 0, level))
                open->SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
        ASSERT_TRUE(test_kitchen::PrepareLevel(*controller, db, db.Get<LevelDifficultySO>("DonutCafe.Level1.D2")));
        library = std::make_shared<engine::SpriteLibrary>();
        ASSERT_TRUE(library->LoadDefault());
        renderer = engine::Renderer::CreateSoftware(kWidth, kHeight, library);
        ASSERT_NE(renderer, nullptr);
        engine::SceneManager::LoadScene("Restaurant1");
        Frames(1);
        manager = GameManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
    }

    engine::Node* Find(const std::string& path) {
        engine::Node* node = engine::SceneManager::ActiveScene().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    void Tap(const engine::Node* node) {
        auto* area = node->GetComponent<engine::HitArea2D>();
        engine::Vec2 at = engine::Camera::Main()->WorldToScreenPoint(node->TransformPoint(area->offset)).XY();
        engine::PointerInput::Down(at);
        Frames(1);
        engine::PointerInput::Up(at);
        Frames(1);
    }
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) Frames(1);
        return condition();
    }
    int ReadyCustomers() {
        int ready = 0;
        for (Customer* customer : manager->CustomerQueue()) ready += customer->CustomerReady() ? 1 : 0;
        return ready;
    }

    // The lesson's chef shown with the step's key, after one frame: the bubble's text.
    engine::Text* ChefSays(const std::string& key) {
        TutorialRestaurant* tutorial = GameInterface::Instance.Get()->tutorialRestaurant;
        tutorial->GetNode()->SetActive(true);
        tutorial->chefBubble->SetActive(true);
        tutorial->chefText->text = key;
        Frames(1);
        return Find("Canvas/GameInterface/TutorialRestaurant/ChefBubble/Says")->GetComponent<engine::Text>();
    }
    // Draws the frame and compares it with tests/golden/render/NAME.png (COOKGAME_UPDATE_GOLDEN=1 writes it).
    void ExpectFrameMatchesGolden(const std::string& name) {
        renderer->DrawFrame();
        engine::FrameImage frame = renderer->ReadFrame();
        std::filesystem::path golden = std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR) / "render" / (name + ".png");
        if (const char* update = std::getenv("COOKGAME_UPDATE_GOLDEN"); update && std::string(update) == "1") {
            ASSERT_TRUE(frame.SavePng(golden));
        }
        auto expected = engine::FrameImage::LoadPng(golden);
        ASSERT_TRUE(expected) << "no golden picture: run with COOKGAME_UPDATE_GOLDEN=1";
        // Up to 8 per channel anywhere, and a few glyph edges more; a missing icon of 15 x 15 pixels is already too
        // many.
        engine::FrameImage::Difference d = engine::FrameImage::Compare(frame, *expected, 8);
        if (d.pixelsOver > kPixelsOverAllowed) {
            std::filesystem::path actual =
                std::filesystem::temp_directory_path() / (name + "." + std::to_string(::getpid()) + ".actual.png");
            frame.SavePng(actual);
            ADD_FAILURE() << d.pixelsOver << " pixels differ by up to " << d.largest << "; this frame: " << actual;
        }
    }

    std::shared_ptr<engine::SpriteLibrary> library;
    std::unique_ptr<engine::Renderer> renderer;
    GameManager* manager = nullptr;
};

TEST_F(KitchenScreenshotTest, MidLevelKitchenMatchesItsGoldenPicture) {
    auto* eggButton = Find("Kitchen/Zones/EggZone/EggButton");
    auto* pan = Find("Kitchen/Zones/EggZone/Pans/Pan0")->GetComponent<Cooker>();
    auto* plate = Find("Kitchen/Zones/EggZone/Plate0")->GetComponent<Plate>();
    ASSERT_TRUE(RunUntil([&] { return ReadyCustomers() >= 2; }, 30)) << "two customers seated with their orders";
    Tap(eggButton);
    ASSERT_TRUE(RunUntil([&] { return pan->Cooked(); }, 10));
    Tap(pan->GetNode());
    ASSERT_EQ(plate->PlateElements().size(), 1u) << "the fried egg on the first plate";
    Tap(eggButton);
    Frames(40);  // the next egg half fried, its timer part way round
    ASSERT_TRUE(pan->Enable());
    ASSERT_FALSE(pan->Cooked());

    ExpectFrameMatchesGolden("restaurant1_level1_720x1280");
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Sprite")) << "every picture has a description";
}

// The first lesson's chef in Japanese: the bubble's text in Japanese glyphs (no empty boxes), wrapped between
// characters inside the bubble, and the top bar's texts beside it.
TEST_F(KitchenScreenshotTest, TheChefSpeakingJapaneseMatchesItsGoldenPicture) {
    Localization::Initialize();
    controller->PlayerData()->Settings().SetLanguage(SystemLanguage::Japanese);
    Localization::SetLanguageSource([this] { return controller->PlayerData()->Settings().Language(); });
    engine::Text* says = ChefSays("Tutorial.DonutCafe.Welcome");
    Frames(29);
    ASSERT_EQ(says->text, Localization::GetString("Japanese", "Tutorial.DonutCafe.Welcome"));
    ExpectFrameMatchesGolden("restaurant1_chef_japanese_720x1280");
    EXPECT_EQ(renderer->Texts().MissingGlyphs(), 0u) << "every character has a glyph";
}

// Where a picture of the kitchen's world is drawn, in screen pixels.
engine::Rect ScreenRectOf(const engine::SpriteRenderer& picture, const engine::SpriteLibrary& library) {
    const engine::Node* node = picture.GetNode();
    engine::Vec2 size = picture.WorldSize(library.NaturalSize(picture.sprite));
    engine::Vec3 scale = node->LossyScale();
    engine::Vec3 centre = node->Position();
    const engine::Camera* camera = engine::Camera::Main();
    engine::Vec3 low = camera->WorldToScreenPoint(
        {centre.x - size.x * scale.x * picture.pivot.x, centre.y - size.y * scale.y * picture.pivot.y, centre.z});
    engine::Vec3 high = camera->WorldToScreenPoint({centre.x + size.x * scale.x * (1 - picture.pivot.x),
                                                    centre.y + size.y * scale.y * (1 - picture.pivot.y), centre.z});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string Describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << " " << r.width << " x " << r.height << ")";
    return out.str();
}

// Every seat taken by a customer ordering that many dishes: each bubble shows its dishes side by side, and no
// bubble touches another, the top bar (with its combo bar and banners) or the screen's edge.
class OrderBubbleLayoutTest : public KitchenScreenshotTest, public ::testing::WithParamInterface<int> {};

TEST_P(OrderBubbleLayoutTest, BubblesShowTheirDishesSideBySideAndStayClearOfEachOtherAndTheTopBar) {
    const int dishes = GetParam();
    const PlateDataSO* egg = controller->currentRestaurant->zones[0]->plate;
    ASSERT_GE(manager->customerHolder.size(), 4u);
    for (int seat = 0; seat < static_cast<int>(manager->customerHolder.size()); ++seat) {
        ASSERT_GT(manager->customerInstances->ChildCount(), 0) << "a pooled customer for seat " << seat;
        engine::Node* node = manager->customerInstances->Child(0);
        node->SetActive(true);
        node->SetParent(manager->customerHolder[seat]);
        CustomerMenu order;
        for (int d = 0; d < dishes; ++d) {
            order.AddCustomerPlate(std::make_shared<CustomerPlate>(egg->plateType, egg->ingredients));
        }
        auto* customer = node->GetComponent<Customer>();
        customer->InitCustomer(manager->CurrentLevel(), order, seat);
        customer->InstantSpawn(seat);
    }
    Frames(30);  // the bubbles have popped up

    std::vector<engine::Rect> bubbles;
    for (engine::Node* seat : manager->customerHolder) {
        auto* customer = seat->GetComponentInChildren<Customer>();
        ASSERT_NE(customer, nullptr);
        ASSERT_EQ(customer->CustomerMenuPlates().size(), static_cast<size_t>(dishes));
        engine::Rect bubble = ScreenRectOf(*customer->menuPanel->GetComponent<engine::SpriteRenderer>(), *library);
        std::vector<engine::Rect> icons;
        for (CustomerMenuPlate* icon : customer->CustomerMenuPlates()) {
            auto* dish = icon->GetNode()->Find("Dish")->GetComponentInChildren<engine::SpriteRenderer>();
            ASSERT_NE(dish, nullptr);
            engine::Rect picture = ScreenRectOf(*dish, *library);
            EXPECT_TRUE(Inside(picture, bubble)) << Describe(picture) << " outside its bubble " << Describe(bubble);
            EXPECT_GE(picture.width, 40) << "big enough to read";
            for (const engine::Rect& other : icons)
                EXPECT_FALSE(picture.Overlaps(other)) << Describe(picture) << Describe(other);
            icons.push_back(picture);
        }
        EXPECT_TRUE(Inside(bubble, {0, 0, kWidth, kHeight})) << Describe(bubble);
        for (const engine::Rect& other : bubbles)
            EXPECT_FALSE(bubble.Overlaps(other)) << Describe(bubble) << Describe(other);
        bubbles.push_back(bubble);
    }
    GameTopBar* topBar = GameInterface::Instance.Get()->topBar;
    // The banners of what a dish or like is worth and of the level's restriction, as a level with them shows them.
    topBar->amountBanner->SetActive(true);
    topBar->restrictionBanner->SetActive(true);
    std::vector<const engine::RectTransform*> bar{topBar->GetNode()->GetComponent<engine::RectTransform>()};
    for (const engine::Node* part : {topBar->ComboHolder()->GetNode(), topBar->amountBanner, topBar->restrictionBanner})
        bar.push_back(part->GetComponent<engine::RectTransform>());
    for (const engine::RectTransform* part : bar) {
        engine::Rect drawn = *part->ScreenRect();
        for (const engine::Rect& bubble : bubbles) {
            EXPECT_FALSE(bubble.Overlaps(drawn))
                << part->GetNode()->Name() << " " << Describe(drawn) << " over " << Describe(bubble);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dishes, OrderBubbleLayoutTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Dishes";
                         });

// The level interface on the phone's canvas: the goal and the customers left in the top bar, and the pause,
// cake and freeze buttons answer taps where they are drawn (lower-left origin, canvas units).
TEST_F(KitchenScreenshotTest, TheLevelInterfaceShowsTheGoalAndItsButtonsTakeTapsWhereTheyAreDrawn) {
    GameInterface* ui = GameInterface::Instance.Get();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->topBar->objetiveText->text, "0/24");
    EXPECT_EQ(ui->topBar->levelTypeText->text, "05");
    EXPECT_EQ(ui->topBar->objetiveImage->sprite, "Coins/World0Generic");  // the world's coin
    auto* canvas = Find("Canvas")->GetComponent<engine::Canvas>();
    struct Spot {
        engine::Button* button;
        engine::Vec2 at;
    };
    for (Spot spot :
         {Spot{ui->pauseButton, {658, 1240}}, Spot{ui->cakeButton, {250, 76}}, Spot{ui->freezeButton, {380, 76}}}) {
        engine::Node* hit = engine::InputDispatcher::HitTest(canvas->CanvasToScreenPoint(spot.at));
        EXPECT_EQ(hit, spot.button->GetNode())
            << spot.button->GetNode()->Name() << " hit " << (hit ? hit->Path() : "nothing");
    }
}

// A window over the kitchen keeps taps off it; the continue offer's red button declines and releases the level.
TEST_F(KitchenScreenshotTest, TheContinueOfferShadesTheKitchenAndItsDeclineButtonClosesIt) {
    GameInterface* ui = GameInterface::Instance.Get();
    engine::Node* offer = ui->extraChancePanel->GetNode();
    offer->SetActive(true);
    Frames(1);
    auto* canvas = Find("Canvas")->GetComponent<engine::Canvas>();
    engine::Node* eggButton = Find("Kitchen/Zones/EggZone/EggButton");
    auto* area = eggButton->GetComponent<engine::HitArea2D>();
    engine::Vec2 egg = engine::Camera::Main()->WorldToScreenPoint(eggButton->TransformPoint(area->offset)).XY();
    EXPECT_EQ(engine::InputDispatcher::HitTest(egg), offer) << "the shade is over the egg button";
    engine::Vec2 decline = canvas->CanvasToScreenPoint({360, 640 - 335});
    ASSERT_EQ(engine::InputDispatcher::HitTest(decline),
              Find("Canvas/GameInterface/ExtraChancePanel/Panel/CloseButton"));
    engine::PointerInput::Down(decline);
    Frames(1);
    engine::PointerInput::Up(decline);
    Frames(1);
    EXPECT_FALSE(offer->ActiveSelf());
    EXPECT_TRUE(manager->finishLevel);
}

// The tutorial writes the step's key; the chef's bubble says it in the player's language, and again in a language
// picked while it shows.
TEST_F(KitchenScreenshotTest, TheChefsBubbleSaysTheStepInThePlayersLanguage) {
    Localization::Initialize();
    engine::Text* says = ChefSays("Tutorial.DonutCafe.Welcome");
    EXPECT_EQ(says->text, Localization::GetString("Tutorial.DonutCafe.Welcome"));
    EXPECT_EQ(says->text.find("Key not found"), std::string::npos);
    EXPECT_FALSE(GameInterface::Instance.Get()->tutorialRestaurant->chefText->Enabled())
        << "the key itself is not drawn";
    // A language picked while the chef speaks: the bubble says the step again in it.
    controller->PlayerData()->Settings().SetLanguage(SystemLanguage::French);
    Localization::onLanguageChanged.Raise(SystemLanguage::French);
    EXPECT_EQ(says->text, Localization::GetString("French", "Tutorial.DonutCafe.Welcome"));
    EXPECT_NE(says->text, Localization::GetString("English", "Tutorial.DonutCafe.Welcome"));
}

}  // namespace
