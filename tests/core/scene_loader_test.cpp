// Scene changes through the loader: the fade, the opening, the tips, the held activation, the save moment, the
// optional interstitial and the closing, all on real time; requests during a change; the art of each mode; the
// plain waiting screen.
#include "core/scene_loader.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/animator.h"
#include "shop/ads/ads_manager.h"
#include "support/fake_services.h"
#include "support/scene_loader_fixture.h"

namespace {

class LoaderTest : public SceneLoaderTest {
protected:
    void SetUp() override {
        SceneLoaderTest::SetUp();
        Frames(1);
    }

    // The first sample at or after `frame` that satisfies `test`.
    template <class Test>
    const Sample* FirstFrom(int64_t frame, Test test) const {
        for (const Sample& s : samples) {
            if (s.frame >= frame && test(s)) return &s;
        }
        return nullptr;
    }
};

TEST_F(LoaderTest, AChangeFadesOpensHoldsTheActivationSavesAndHidesInOrder) {
    const int64_t asked = engine.Frame();
    loader->LoadScene("Restaurant1", true);
    EXPECT_TRUE(loader->ChangingScene());
    EXPECT_TRUE(loader->overlayCanvas->Enabled());
    EXPECT_FALSE(loader->sceneLoadProgress->ActiveSelf());
    EXPECT_EQ(loader->BarFill(), 0);
    EXPECT_EQ(loader->loadingText->text, "Checking...");

    RunChange();
    EXPECT_EQ(What(), (std::vector<std::string>{"save moment", "loaded Restaurant1", "hide"}));
    EXPECT_EQ(ActiveScene(), "Restaurant1");
    EXPECT_FALSE(loader->overlayCanvas->Enabled());

    // Black is reached after 0.2 s (12 frames); only then the panel, the tips and the opening show.
    const Sample* opened = FirstFrom(asked, [](const Sample& s) { return s.panel; });
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->frame, asked + 12);
    EXPECT_FLOAT_EQ(FirstFrom(asked + 11, [](const Sample&) { return true; })->fade, 1.0f);
    EXPECT_TRUE(opened->tip.starts_with("Tip ")) << opened->tip;
    EXPECT_EQ(loader->loadSceneAnim->GetCurrentStateInfo().name, "LoadSceneClose");

    // The save moment comes as the load begins; the scene activates the frame after it reached 90 % (6 frames).
    const int64_t saved = When("save moment")->frame;
    EXPECT_EQ(When("loaded Restaurant1")->frame, saved + 7);
    const Sample* beforeActivation = FirstFrom(saved + 6, [](const Sample&) { return true; });
    EXPECT_FLOAT_EQ(beforeActivation->bar, 0.9f);
    EXPECT_NE(beforeActivation->scene, "Restaurant1");

    // The bar only grows during a change, and is full when the overlay closes.
    float bar = 0;
    for (const Sample& s : samples) {
        if (s.frame < asked || s.frame > When("hide")->frame) continue;
        EXPECT_GE(s.bar, bar) << "frame " << s.frame;
        bar = s.bar;
    }
    EXPECT_FLOAT_EQ(bar, 1.0f);
    // After the activation: the bar fills (about 3 frames), the fade to black (0.2 s) and from black (0.25 s).
    EXPECT_NEAR(When("hide")->realTime - When("loaded Restaurant1")->realTime, 0.05 + 0.2 + 0.25, 2.5 / 60);
}

TEST_F(LoaderTest, AChangeTakesTheSameFramesAtTimeScaleZeroAndItsLabelStillRuns) {
    engine::SceneManager::SetAsyncLoadFrames(90);
    int64_t asked = engine.Frame();
    loader->LoadScene("Restaurant1");
    const int normal = RunChange();

    engine::Time::SetTimeScale(0);
    samples.clear();
    asked = engine.Frame();
    loader->LoadScene("World1");
    const int paused = RunChange();
    EXPECT_EQ(paused, normal);
    EXPECT_EQ(ActiveScene(), "World1");

    // "Loading" short by three, two, one characters, half a second apart, while the game stands still.
    std::vector<std::string> labels;
    for (const Sample& s : samples) {
        if (labels.empty() || labels.back() != s.label) labels.push_back(s.label);
    }
    auto at = std::find(labels.begin(), labels.end(), "Load");
    ASSERT_NE(at, labels.end());
    ASSERT_GE(labels.end() - at, 2);
    EXPECT_EQ(*(at + 1), "Loadi");
    const Sample* load = FirstFrom(asked, [](const Sample& s) { return s.label == "Load"; });
    const Sample* loadi = FirstFrom(asked, [](const Sample& s) { return s.label == "Loadi"; });
    EXPECT_EQ(loadi->frame - load->frame, 30);
}

TEST_F(LoaderTest, TipsChangeEveryReloadTimeAndNeverRepeatOneAfterAnother) {
    engine::SceneManager::SetAsyncLoadFrames(60 * 20);
    loader->LoadScene("Restaurant1");
    RunChange(60 * 30);

    const std::set<std::string> keys{"Tip one",  "Tip two", "Tip three", "Tip four",
                                     "Tip five", "Tip six", "Tip seven", "Tip eight"};
    std::vector<const Sample*> changes;
    for (const Sample& s : samples) {
        if (!s.tip.empty() && (changes.empty() || changes.back()->tip != s.tip)) changes.push_back(&s);
    }
    ASSERT_GE(changes.size(), 6u);
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_TRUE(keys.contains(changes[i]->tip)) << changes[i]->tip;
        if (i > 0) {
            EXPECT_EQ(changes[i]->frame - changes[i - 1]->frame, 180) << "3 s of real time";
        }
    }
}

TEST_F(LoaderTest, RequestsDuringAChangeChangeNothing) {
    loader->LoadScene("Restaurant1", false, false, "", "", SCENE_LOADER_MODE::SEASONAL);
    Frames(20);
    loader->LoadScene("World1", true, false, "", "", SCENE_LOADER_MODE::FOODTRUCK);
    loader->LoadSceneWorld(2, true);
    EXPECT_EQ(loader->SceneName(), "Restaurant1");
    EXPECT_TRUE(loader->seasonalArt->ActiveSelf());
    EXPECT_FALSE(loader->foodTruckArt->ActiveSelf());

    RunChange();
    EXPECT_EQ(What(), (std::vector<std::string>{"loaded Restaurant1", "hide"})) << "no save moment without allowSave";
    Frames(5);
    EXPECT_EQ(ActiveScene(), "Restaurant1");

    // Once the change is over, the next one is taken.
    loader->LoadScene("World1");
    RunChange();
    EXPECT_EQ(ActiveScene(), "World1");
}

TEST_F(LoaderTest, TheModeChoosesTheArtAndAnUnknownModeLeavesIt) {
    struct Case {
        int mode;
        bool truck, festival, seasonal;
    };
    const Case cases[] = {{1, true, false, false},
                          {2, false, true, false},
                          {7, false, true, false},
                          {3, false, false, true},
                          {0, false, false, false}};
    const char* scenes[] = {"World1", "Restaurant1"};
    int i = 0;
    for (const Case& c : cases) {
        loader->LoadScene(scenes[i++ % 2], false, false, "", "", static_cast<SCENE_LOADER_MODE>(c.mode));
        EXPECT_EQ(loader->foodTruckArt->ActiveSelf(), c.truck) << "mode " << c.mode;
        EXPECT_EQ(loader->foodFestivalArt->ActiveSelf(), c.festival) << "mode " << c.mode;
        EXPECT_EQ(loader->seasonalArt->ActiveSelf(), c.seasonal) << "mode " << c.mode;
        RunChange();
    }
}

class FakeAdsHost : public PluginUtils::AdsManager::Host {
public:
    std::optional<PluginUtils::AdsManager::Placements> PlacementIds() override { return std::nullopt; }
    bool FirstRestaurantLevelPassed(int) override { return true; }
    bool HasNoAdsInterstitial() override { return false; }
    bool IsSubscriber() override { return false; }
};

TEST_F(LoaderTest, AReadyInterstitialShowsHalfwayThroughTheClosingAndOnlyThePlacementsOfTheLevelAreNotPreloaded) {
    auto network = std::make_unique<FakeAdNetworkService>(ServiceScript::ReadyAfter(0));
    FakeAdNetworkService* ads = network.get();
    auto* manager = engine::Node::Create("Ads")->AddComponent<PluginUtils::AdsManager>(std::move(network));
    FakeAdsHost adsHost;
    manager->SetHost(&adsHost);
    ads->readyPlacements = {"lose_game"};
    // The level preloads its lose interstitial itself; the loader leaves that one alone.
    manager->PreloadInterstitial("lose_game");
    Frames(1);

    size_t fetches = ads->fetches.size();
    loader->LoadScene("Restaurant1", false, true, "LoseGame", "lose_game");
    EXPECT_EQ(ads->fetches.size(), fetches);
    RunChange();
    auto shown = When("interstitial LoseGame lose_game");
    ASSERT_TRUE(shown);
    const double loadedAt = When("loaded Restaurant1")->realTime;
    const Sample* black = FirstFrom(When("loaded Restaurant1")->frame, [](const Sample& s) { return s.fade >= 1; });
    ASSERT_NE(black, nullptr);
    // Half the closing animation (0.4 s) after black, and the fade from black half of it later.
    EXPECT_NEAR(shown->realTime - black->realTime, SceneLoader::kCloseLength / 2, 1.5 / 60);
    const Sample* lifting = FirstFrom(shown->frame, [](const Sample& s) { return s.fade < 1; });
    EXPECT_NEAR(lifting->realTime - shown->realTime, SceneLoader::kCloseLength / 2, 1.5 / 60);
    const double withAd = When("hide")->realTime - loadedAt;

    // Not ready: no interstitial and no pause; another placement is preloaded by the loader.
    happened.clear();
    ads->readyPlacements.clear();
    loader->LoadScene("World1", false, true, "CloseRetryPanel", "quit_game");
    EXPECT_EQ(ads->fetches.size(), fetches + 1);
    EXPECT_EQ(ads->fetches.back().placement, "quit_game");
    RunChange();
    EXPECT_EQ(What(), (std::vector<std::string>{"loaded World1", "hide"}));
    EXPECT_NEAR(When("hide")->realTime - When("loaded World1")->realTime, withAd - SceneLoader::kCloseLength, 1.5 / 60);
}

TEST_F(LoaderTest, TheWaitingScreenGivesWayToAChange) {
    loader->ShowLoadingScreen();
    EXPECT_TRUE(loader->loadingScreen->ActiveSelf());
    EXPECT_TRUE(loader->overlayCanvas->Enabled());
    loader->HideLoadingScreen();
    EXPECT_FALSE(loader->loadingScreen->ActiveSelf());
    EXPECT_FALSE(loader->overlayCanvas->Enabled());

    loader->LoadScene("World1");
    Frames(3);
    loader->ShowLoadingScreen();
    EXPECT_FALSE(loader->loadingScreen->ActiveSelf()) << "the change's own overlay shows";
    loader->HideLoadingScreen();
    EXPECT_TRUE(loader->overlayCanvas->Enabled());
    RunChange();
    EXPECT_EQ(ActiveScene(), "World1");
}

}  // namespace
