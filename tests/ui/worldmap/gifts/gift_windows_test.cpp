// The world map's gift windows on the real map: the rewarded gifts' videos, amounts and grants, the welcome-back
// envelope and its absence rules, the second-session gift, and the cross-promotion window, each as the map's chain
// and the player's taps reach them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/i_window_flux.h"
#include "core/pop_up_manager.h"
#include "data/content/powerups.h"
#include "data/player/game_clock.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/player_welcome_back_data.h"
#include "data/player/restaurant_data.h"
#include "data/player/world_data.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/device_info.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/button.h"
#include "platform/ui/input_dispatcher.h"
#include "shop/ads/ads_manager.h"
#include "support/fake_services.h"
#include "ui/worldmap/gifts/cross_promo_panel.h"
#include "ui/worldmap/gifts/gem_rewarded_panel.h"
#include "ui/worldmap/gifts/gift_window.h"
#include "ui/worldmap/gifts/gift_windows.h"
#include "ui/worldmap/gifts/mistery_gift_panel.h"
#include "ui/worldmap/gifts/second_session_reward_panel.h"
#include "ui/worldmap/gifts/welcome_back_panel.h"
#include "ui/worldmap/world_map_fixture.h"

namespace {

using STATE = PlayerWelcomeBackData::STATE;

// Shared ground for the gift tests: extra texts, the rewards popup and helpers that put fake ad
// and analytics services behind the real managers. SetUp does not arrive on the map; each test
// does so itself, because the arrival runs the window chain and some tests must first set the
// sessions, the clock or the chain step.
class GiftWindowsTest : public WorldMapTest {
protected:
    static constexpr const char* kInterface = "Canvas/WorldInterface/";

    // Rewarded videos allowed for everybody.
    class AdsHost : public PluginUtils::AdsManager::Host {
    public:
        // An empty optional: this host supplies no placement ids of its own.
        std::optional<PluginUtils::AdsManager::Placements> PlacementIds() override { return std::nullopt; }
        bool FirstRestaurantLevelPassed(int) override { return true; }
        bool HasNoAdsInterstitial() override { return false; }
        bool IsSubscriber() override { return false; }
    };

    // The fixture's own texts go to Parse again together with the added lines, so the result holds
    // both. The popup's templates are registered before one of them is instantiated by its path.
    void SetUp() override {
        WorldMapTest::SetUp();
        std::string texts = kTexts;
        texts += "WelcomeBack.Title,Welcome back!\nWelcomeBack.Desc,We missed you\nGemRewarded.Desc,Get {0} gems\n";
        texts += "Label.World,World\n";
        Localization::Parse(texts);
        PopUpManager::RegisterTemplates();
        popups = engine::Resources::Instantiate(PopUpManager::kTemplatePath)->GetComponent<PopUpManager>();
        // The cross promotion is left out unless a test wants it.
        controller->CrossPromoShown = true;
    }
    // The ads manager was given a pointer to adsHost, a member of this fixture, so the pointer is
    // withdrawn before the fixture goes away. ads is null in tests that did not call Ads. The
    // offline flag is static and would otherwise carry over into the next test.
    void TearDown() override {
        if (ads) ads->SetHost(nullptr);
        DeviceInfo::SetOffline(false);
        WorldMapTest::TearDown();
    }

    // Turns a window's name into its full path, as ui.Find and ui.Tap expect here.
    static std::string Path(const std::string& child) { return kInterface + child; }
    // The name must belong to a window that exists and carries a T, as the result is dereferenced
    // at once.
    template <class T>
    T& Window(const std::string& name) {
        engine::Node* node = ui.Find(Path(name));
        EXPECT_NE(node, nullptr) << name;
        return *node->GetComponent<T>();
    }
    // Finds the chain side of a window without knowing its panel class, by casting each component
    // to the interface. The first match wins, and a node without one gives null.
    static IWindowFlux* Flux(engine::Node* node) {
        for (const auto& component : node->Components()) {
            if (auto* flux = dynamic_cast<IWindowFlux*>(component.get())) return flux;
        }
        return nullptr;
    }

    // The second level of the second restaurant of the first world opens the gifts (a record the map made on
    // arrival; the shipped second restaurant has no levels yet).
    void UnlockGifts() {
        // Indices count from 0, so this is the first world's second restaurant. A failed ASSERT in
        // a helper leaves just the helper, not the test that called it.
        RestaurantData* second = Progress().World(0)->Restaurant(1);
        ASSERT_NE(second, nullptr);
        second->ApplyLevelChanges({LEVEL_DIFFICULTY::ONE_STAR, LEVEL_DIFFICULTY::UNLOCKED});
        ASSERT_TRUE(GiftRules::GiftsUnlocked());
    }

    // An ad service whose videos end watched or abandoned.
    FakeAdNetworkService& Ads(bool watched) {
        // The manager takes ownership of the fake, and the raw pointer saved beforehand is what
        // the test steers it with. The host is set before InitializePlugin. No video is loaded
        // yet: a test calls LoadVideos for that, and may change showResult between two showings.
        auto network = std::make_unique<FakeAdNetworkService>(ServiceScript::ReadyAfter(1));
        FakeAdNetworkService* fake = network.get();
        ads = engine::Node::Create("Ads")->AddComponent<PluginUtils::AdsManager>(std::move(network));
        ads->SetHost(&adsHost);
        ads->InitializePlugin();
        Frames(2);
        fake->showResult = AdShowResult{true, watched, false, ""};
        return *fake;
    }
    // Every fetch so far and those queued after an answer come back loaded.
    void LoadVideos(FakeAdNetworkService& fake) {
        // The size is read again on every pass, so a fetch queued during Frames(1) is answered in
        // the same call. The loop ends once the last answer brings no new fetch.
        for (size_t answered = 0; answered < fake.fetches.size(); ++answered) {
            fake.AnswerFetch(answered, true);
            Frames(1);
        }
    }
    // Builds the analytics manager around a recording fake, with the local remote config beside
    // it. Call it before the action whose events a test wants to read; the returned fake hands
    // them out through Named.
    FakeAnalyticsService& Analytics() {
        auto service = std::make_unique<FakeAnalyticsService>(ServiceScript::ReadyAfter(1));
        FakeAnalyticsService* fake = service.get();
        auto* firebase =
            engine::Node::Create("Firebase")
                ->AddComponent<FirebaseManager>(std::move(service), std::make_unique<LocalRemoteConfigService>());
        firebase->InitializePlugin();
        Frames(3);
        return *fake;
    }
    // The rewards popup's claim, once its buttons have come in.
    void ClaimPopUp() {
        Frames(30);
        ui.Tap(popups->claimButton->GetNode());
        Frames(2);
    }

    // Coins and Gems read the current balance at each call. Tests save it first and check the
    // difference, so the starting amounts do not matter.
    int Coins() { return Progress().GetCoins(); }
    int Gems() { return controller->PlayerData()->Inventory().Gems(); }

    PopUpManager* popups = nullptr;
    PluginUtils::AdsManager* ads = nullptr;
    AdsHost adsHost;
};

// --- Rewarded gifts ---

struct RewardedGift {
    const char* name;
    // The window's node name under the world interface, completed by Path.
    const char* window;
    const char* watch;  // the watch button under the window
    const char* claim;  // the claim button, none for the chest
    bool watched;
    // The coin bounds are both included, and 0 to 0 means no coins at all. The gems must match
    // exactly.
    int minCoins, maxCoins, gems;
    // Also decides whether the chain goes on: the close action is expected to have run exactly
    // when the window did not stay open.
    bool staysOpen;
};

// Adds nothing but the parameter type, so that GiftWindowsTest itself stays usable with TEST_F.
class RewardedGiftTest : public GiftWindowsTest, public testing::WithParamInterface<RewardedGift> {};

// Drives one gift through its chain interface as the map would: check that it is due, hook the
// close action, open, load the videos, tap. The windows differ just in the child paths and amounts
// given by the table.
TEST_P(RewardedGiftTest, AWatchedVideoGrantsOnceAndAnAbandonedOneKeepsOrClosesTheWindow) {
    const RewardedGift& c = GetParam();
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR, LEVEL_DIFFICULTY::UNLOCKED});
    UnlockGifts();
    FakeAdNetworkService& fake = Ads(c.watched);
    engine::Node* node = ui.Find(Path(c.window));
    IWindowFlux* flux = Flux(node);
    ASSERT_NE(flux, nullptr);
    ASSERT_TRUE(flux->ShouldShow());
    // A rewarded gift ends the chain, so no further window follows it on the same arrival.
    EXPECT_TRUE(flux->EndFlux());
    bool continued = false;
    // Hooked before the window opens, so that the close at the end of this showing finds it.
    flux->AddToCloseAction([&continued] { continued = true; });

    const int coins = Coins(), gems = Gems();
    flux->OpenWindow();
    // The fetches must be answered before the tap, so that there is a video to show.
    LoadVideos(fake);
    ui.Tap(Path(std::string(c.window) + "/Window/" + c.watch));
    Frames(3);
    // The chest has no claim button and is paid by the video alone. The other two gifts need this
    // second tap, and after an abandoned video there is nothing to claim.
    if (c.claim && c.watched) {
        ui.Tap(Path(std::string(c.window) + "/Window/" + c.claim));
        Frames(2);
    }
    const int granted = Coins() - coins;
    EXPECT_GE(granted, c.minCoins);
    EXPECT_LE(granted, c.maxCoins);
    EXPECT_EQ(Gems() - gems, c.gems);
    EXPECT_EQ(IsShown(Path(c.window)), c.staysOpen);
    EXPECT_EQ(continued, !c.staysOpen);

    // A second claim of the same showing grants nothing more.
    if (auto* mystery = node->GetComponent<MisteryGiftPanel>()) mystery->OnClaimButton();
    if (auto* gem = node->GetComponent<GemRewardedPanel>()) gem->OnClaimButton();
    EXPECT_EQ(Coins() - coins, granted);
    EXPECT_EQ(Gems() - gems, c.gems);
}

// An abandoned video leaves the chest open for another try, while the mystery gift and the gem
// video close and let the chain go on. The mystery gift is the one that pays both kinds: 110 to
// 190 coins and 1 gem.
INSTANTIATE_TEST_SUITE_P(Gifts, RewardedGiftTest,
                         testing::Values(RewardedGift{"CoinChestWatched", "CoinChestPanel", "WatchButton", nullptr,
                                                      true, 110, 199, 0, false},
                                         RewardedGift{"CoinChestAbandoned", "CoinChestPanel", "WatchButton", nullptr,
                                                      false, 0, 0, 0, true},
                                         RewardedGift{"MysteryGiftWatched", "MisteryGiftPanel", "SeeAd/WatchButton",
                                                      "Reward/ClaimButton", true, 110, 190, 1, false},
                                         RewardedGift{"MysteryGiftAbandoned", "MisteryGiftPanel", "SeeAd/WatchButton",
                                                      nullptr, false, 0, 0, 0, false},
                                         RewardedGift{"GemVideoWatched", "GemRewardedPanel", "WatchVideo/WatchButton",
                                                      "Claim/ClaimButton", true, 0, 0, 4, false},
                                         RewardedGift{"GemVideoAbandoned", "GemRewardedPanel", "WatchVideo/WatchButton",
                                                      nullptr, false, 0, 0, 0, false}),
                         [](const testing::TestParamInfo<RewardedGift>& info) { return std::string(info.param.name); });

// Asks the three gifts the same question in three states: too little progress, progress made, and
// progress made but offline. Going offline comes last, so the missing connection is the one thing
// that can turn the answer back to no.
TEST_F(GiftWindowsTest, TheGiftsWaitForTheSecondRestaurantsSecondLevelAndAConnection) {
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR});
    Ads(true);
    const std::vector<std::string> gifts = {"CoinChestPanel", "MisteryGiftPanel", "GemRewardedPanel"};
    for (const std::string& gift : gifts) EXPECT_FALSE(Flux(ui.Find(Path(gift)))->ShouldShow()) << gift;
    UnlockGifts();
    for (const std::string& gift : gifts) EXPECT_TRUE(Flux(ui.Find(Path(gift)))->ShouldShow()) << gift;
    DeviceInfo::SetOffline(true);
    for (const std::string& gift : gifts) EXPECT_FALSE(Flux(ui.Find(Path(gift)))->ShouldShow()) << gift;
}

TEST_F(GiftWindowsTest, RandomAmountsAreUniformWithBothBoundsIncluded) {
    // A fixed seed gives the same draws on every run, so the spread checked below cannot fail by
    // chance now and then.
    engine::Random::SeedAll(7);
    // Indexed by the amount itself, so 200 slots reach up to 199. The two ASSERTs in the loop stop
    // the test before an amount out of range could be used as an index.
    std::vector<int> seen(200, 0);
    for (int i = 0; i < 20000; ++i) {
        const int coins = GiftRules::UniformInclusive(110, 199);
        ASSERT_GE(coins, 110);
        ASSERT_LE(coins, 199);
        ++seen[coins];
    }
    // Every amount comes up, the bounds too, and none far more often than the others.
    const auto [least, most] = std::minmax_element(seen.begin() + 110, seen.end());
    // 20000 draws over the 90 amounts from 110 to 199 give about 222 each. A bound left out would
    // keep its count at 0, and an amount favoured threefold over the rarest fails the next check.
    EXPECT_GT(*least, 0);
    EXPECT_LT(*most, 3 * *least);
    // Equal bounds are allowed and leave one possible value.
    EXPECT_EQ(GiftRules::UniformInclusive(5, 5), 5);
}

// The second batch of the gem video comes only with a second video watched to the end.
class GemVideoAgainTest : public GiftWindowsTest, public testing::WithParamInterface<bool> {};

// Follows the gems through two showings: the tap on "claim and see another" pays the first batch
// at once, and the second batch depends on how the next video ends. Both runs finish with the
// window closed.
TEST_P(GemVideoAgainTest, ClaimAndSeeAnotherGivesOneBatchAndASecondOnlyForAWatchedVideo) {
    const bool secondWatched = GetParam();
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR});
    UnlockGifts();
    FakeAdNetworkService& fake = Ads(true);
    auto& panel = Window<GemRewardedPanel>("GemRewardedPanel");
    int watchedVideos = 0;
    auto counted = panel.OnRewardedWatched.Add([&watchedVideos] { ++watchedVideos; });
    const int gems = Gems();
    panel.OpenWindow();
    // The text is the "Get {0} gems" line added in SetUp, with the batch size filled in.
    EXPECT_EQ(ui.TextOf(Path("GemRewardedPanel/Window/WatchVideo/Desc")), "Get 4 gems");
    LoadVideos(fake);
    ui.Tap(Path("GemRewardedPanel/Window/WatchVideo/WatchButton"));
    Frames(3);
    ASSERT_TRUE(IsShown(Path("GemRewardedPanel/Window/Claim/ClaimAndSeeAnother")));
    EXPECT_EQ(ui.TextOf(Path("GemRewardedPanel/Window/Claim/Gems/Amount")), "4");
    // The first showing used up its video, so whatever was fetched since has to be answered before
    // another can play.
    LoadVideos(fake);
    // Changed after the first video has played, so it affects the second one alone.
    fake.showResult = AdShowResult{true, secondWatched, false, ""};
    ui.Tap(Path("GemRewardedPanel/Window/Claim/ClaimAndSeeAnother"));
    // Checked before any time passes: the first 4 gems do not wait for the second video.
    EXPECT_EQ(Gems() - gems, 4);
    EXPECT_EQ(engine::InputDispatcher::Current(), nullptr);  // no taps while the next video is asked for
    // Lets the pause before the second video run out; taps must work again afterwards, whether or
    // not it was watched.
    Seconds(1.2);
    Frames(3);
    EXPECT_NE(engine::InputDispatcher::Current(), nullptr);
    // 4 + 4 = 8 when the second video was watched, otherwise the first 4 stay.
    EXPECT_EQ(Gems() - gems, secondWatched ? 8 : 4);
    EXPECT_EQ(watchedVideos, secondWatched ? 2 : 1);
    EXPECT_FALSE(IsShown(Path("GemRewardedPanel")));
}

INSTANTIATE_TEST_SUITE_P(SecondVideo, GemVideoAgainTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Watched" : "Abandoned");
});

// --- Welcome back ---

struct Absence {
    const char* name;
    double daysAway;
    // The test skips setting a reward date for any negative value; 0 would mean rewarded at the
    // moment of return.
    double daysSinceReward;  // < 0: never rewarded
    bool offered;
};

class WelcomeBackOfferTest : public GiftWindowsTest, public testing::WithParamInterface<Absence> {};

// The order matters: stamp the last play at the starting time, move the clock on by the absence,
// date the last reward back from the new time, and then let UpdateState work out the offer from
// both dates.
TEST_P(WelcomeBackOfferTest, FollowsTheDaysAwayAndTheCooldownOnTheGameClock) {
    const Absence& c = GetParam();
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR});
    ScopedGameClock clock(DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc));
    NewPlayerData& player = *controller->PlayerData();
    player.UpdateLastPlayedDate(true);
    clock.Advance(TimeSpan::FromDays(c.daysAway));
    // Counted back from the return and not from the departure: after 8 days away, a value of 1
    // puts the reward on the seventh day of the absence.
    if (c.daysSinceReward >= 0) player.WelcomeBack().UpdateLastReceived(clock.Now().AddDays(-c.daysSinceReward));
    player.WelcomeBack().UpdateState();
    EXPECT_EQ(Window<WelcomeBackPanel>("WelcomeBackPanel").ShouldShow(), c.offered)
        << static_cast<int>(player.WelcomeBack().State());
}

// Absences are given in days, so 3 + 1/24 is 73 hours.
constexpr double kAnHour = 1.0 / 24;
// Three days must be exceeded: exactly 3.0 is refused and one hour more is enough. For that short
// absence a reward 2 days ago still blocks the offer and one 10 days ago does not. After 8 days
// away even a reward from the day before does not block it.
INSTANTIATE_TEST_SUITE_P(Absences, WelcomeBackOfferTest,
                         testing::Values(Absence{"ExactlyThreeDays", 3.0, -1, false},
                                         Absence{"ThreeDaysAndAnHourNeverRewarded", 3 + kAnHour, -1, true},
                                         Absence{"ThreeDaysAndAnHourRewardedWithinTheCooldown", 3 + kAnHour, 2, false},
                                         Absence{"ThreeDaysAndAnHourRewardedBeforeTheCooldown", 3 + kAnHour, 10, true},
                                         Absence{"EightDaysRewardedYesterday", 8, 1, true}),
                         [](const testing::TestParamInfo<Absence>& info) { return std::string(info.param.name); });

// Plays a return after 4.5 days from the arrival to the next window. The clock, the state and the
// chain step are prepared before ArriveOnMap, since the arrival itself opens the envelope.
TEST_F(GiftWindowsTest, TheWelcomeBackClaimGrantsOnceReportsTheDaysAndOpensTheNextWindow) {
    FakeAnalyticsService& analytics = Analytics();
    // The game clock moves just by Advance here, so the stored reward date can be compared with
    // clock.Now() for equality.
    ScopedGameClock clock(DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc));
    NewPlayerData& player = *controller->PlayerData();
    player.UpdateLastPlayedDate(true);
    clock.Advance(TimeSpan::FromDays(4.5));
    player.WelcomeBack().UpdateState();
    // Takes back what SetUp did, so that the cross promotion is due and can show that the chain
    // goes on after the envelope.
    controller->CrossPromoShown = false;
    controller->fluxIndex = GiftWindows::kCrossPromoStep;
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR});

    // The chain opens the envelope first.
    ASSERT_TRUE(IsShown(Path("WelcomeBackPanel")));
    EXPECT_EQ(ui.TextOf(Path("WelcomeBackPanel/Window/Header/Title")), "Welcome back!");
    EXPECT_FALSE(IsShown(Path("CrossPromoPanel")));
    const int coins = Coins(), gems = Gems();
    ui.Tap(Path("WelcomeBackPanel/Window/ClaimButton"));
    // The grant is made by the envelope's button, before the rewards popup is claimed.
    EXPECT_EQ(Coins() - coins, 200);
    EXPECT_EQ(Gems() - gems, 5);
    EXPECT_EQ(player.WelcomeBack().LastReceived(), clock.Now());
    // A second press of the envelope's claim grants nothing.
    ui.Tap(Path("WelcomeBackPanel/Window/ClaimButton"));
    EXPECT_EQ(Coins() - coins, 200);

    ClaimPopUp();
    const std::vector<RecordedEvent> claims = analytics.Named("ClaimWelcomeBack");
    ASSERT_EQ(claims.size(), 1u);
    ASSERT_EQ(claims[0].parameters.size(), 2u);
    EXPECT_EQ(claims[0].parameters[0].value, AnalyticsValue(int64_t{0}));
    // The 4.5 days away are reported as the whole number 4.
    EXPECT_EQ(claims[0].parameters[1].value, AnalyticsValue(int64_t{4}));
    Seconds(1);
    EXPECT_FALSE(IsShown(Path("WelcomeBackPanel")));
    // With the envelope closed, the chain has reached the step chosen through fluxIndex.
    EXPECT_TRUE(IsShown(Path("CrossPromoPanel")));
}

// --- Second session ---

struct Sessions {
    const char* name;
    uint32_t sessions;
    bool claimed;
    bool infiniteHearts;
    // Counts from 0, so 13 stands for the fourteenth level.
    int lastLevel;   // the last unlocked level of the first restaurant
    int worldIndex;  // the world the level test looks at
    bool offered;
};

class SecondSessionTest : public GiftWindowsTest, public testing::WithParamInterface<Sessions> {};

// Sets up progress, sessions and claims, and then asks ShouldShow directly. What the chain did
// during the arrival does not count, because the conditions are put in place after it.
TEST_P(SecondSessionTest, IsOfferedFromTheSecondSessionUntilClaimedOrTheFifteenthLevel) {
    const Sessions& c = GetParam();
    // One entry per level up to the last unlocked one: a lastLevel of 13 gives 14 entries,
    // thirteen with one star and the last merely unlocked. A lastLevel of 0 leaves a single
    // unlocked level.
    std::vector<LEVEL_DIFFICULTY> levels(c.lastLevel + 1, LEVEL_DIFFICULTY::ONE_STAR);
    levels.back() = LEVEL_DIFFICULTY::UNLOCKED;
    ArriveOnMap(levels);
    NewPlayerData& player = *controller->PlayerData();
    player.SetNumberOfSessions(c.sessions);
    if (c.claimed) player.MarkSecondSessionRewardClaimed(false);
    if (c.infiniteHearts) player.EnergyData().AddInfiniteEnergyTime(30);
    auto& panel = Window<SecondSessionRewardPanel>("SecondSessionReward");
    panel.worldIndex = c.worldIndex;
    EXPECT_EQ(panel.ShouldShow(), c.offered);
}

// The limit lies between 13 and 14: the fourteenth level still gets the offer and the fifteenth
// ends it. In the last case the panel looks at world 3, where the player has no progress, so the
// same fifteenth level does not count against it.
INSTANTIATE_TEST_SUITE_P(Rule, SecondSessionTest,
                         testing::Values(Sessions{"FirstSession", 1, false, false, 0, 0, false},
                                         Sessions{"SecondSession", 2, false, false, 0, 0, true},
                                         Sessions{"AlreadyClaimed", 2, true, false, 0, 0, false},
                                         Sessions{"InfiniteHearts", 3, false, true, 0, 0, false},
                                         Sessions{"FourteenthLevelUnlocked", 2, false, false, 13, 0, true},
                                         Sessions{"FifteenthLevelUnlocked", 2, false, false, 14, 0, false},
                                         Sessions{"ProgressWithoutThatWorld", 2, false, false, 14, 3, true}),
                         [](const testing::TestParamInfo<Sessions>& info) { return std::string(info.param.name); });

TEST_F(GiftWindowsTest, TheSecondSessionGiftIsGrantedOnceAndTheChainGoesOn) {
    // Set before the arrival, because the chain asks for the due windows while the map opens.
    controller->PlayerData()->SetNumberOfSessions(2);
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR});
    // This gift appears in the shared rewards popup, which is already open after the arrival
    // without any tap.
    ASSERT_EQ(popups->CurrentActiveWindow(), popups->rewardsPopUp);
    NewPlayerData& player = *controller->PlayerData();
    const int coins = Coins(), gems = Gems();
    const unsigned instantCooks = player.Inventory().GetPowerup(POWERUPS::INSTANT_COOK);
    ClaimPopUp();
    EXPECT_EQ(Coins() - coins, 150);
    EXPECT_EQ(Gems() - gems, 3);
    EXPECT_EQ(player.Inventory().GetPowerup(POWERUPS::INSTANT_COOK), instantCooks + 1);
    EXPECT_TRUE(player.SecondSessionRewardClaimed());
    // The chain's last window asked for the restaurant.
    Seconds(1);
    EXPECT_TRUE(IsShown(Path("RestaurantPanel")));
    auto& panel = Window<SecondSessionRewardPanel>("SecondSessionReward");
    // A direct second call finds the reward marked as claimed and adds nothing.
    panel.Grant();
    EXPECT_EQ(Coins() - coins, 150);
    EXPECT_FALSE(panel.ShouldShow());

    // Reached again once no longer due: the next window opens at once.
    bool continued = false;
    panel.AddToCloseAction([&continued] { continued = true; });
    // A window that is no longer due must still run its close action, or the chain would stop at
    // it.
    panel.OpenWindow();
    EXPECT_TRUE(continued);
}

// --- Cross promotion ---

TEST_F(GiftWindowsTest, TheCrossPromotionOpensItsStorePageStaysOpenAndIsOfferedOncePerRun) {
    // Both fields are set before the arrival: the first makes the promotion due again after SetUp,
    // the second starts the chain at its step.
    controller->CrossPromoShown = false;
    controller->fluxIndex = GiftWindows::kCrossPromoStep;
    ArriveOnMap({LEVEL_DIFFICULTY::ONE_STAR});
    ASSERT_TRUE(IsShown(Path("CrossPromoPanel")));
    ui.Tap(Path("CrossPromoPanel/Window/PlayButton"));
    const std::vector<std::string> opened = DeviceInfo::OpenedURLs();
    // Guards the back() below, which needs at least one entry.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "https://store.example.invalid/apps/kettlemoor");
    // Going to the store does not close the window; the close button does, and the chain then ends
    // at the restaurant.
    EXPECT_TRUE(IsShown(Path("CrossPromoPanel")));
    ui.Tap(Path("CrossPromoPanel/Window/CloseButton"));
    Frames(2);
    EXPECT_FALSE(IsShown(Path("CrossPromoPanel")));
    EXPECT_TRUE(IsShown(Path("RestaurantPanel")));
    // Having been shown once is enough to stop the offer for this run, even though the player did
    // open the store page.
    EXPECT_FALSE(Window<CrossPromoPanel>("CrossPromoPanel").ShouldShow());
}

// IsStoreAddress is static, so this test needs no map and no fixture.
TEST(CrossPromoAddress, OnlyOneWebOrStoreAddressIsOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // An https address with a host and a market address pass. Refused are an empty text, a scheme
    // with nothing after it, plain http, an address with a space, another scheme, and one with a
    // line break.
    for (const Case& c :
         {Case{"https://store.example.invalid/apps/kettlemoor", true},
          Case{"market://details?id=com.example.kettlemoor", true}, Case{"", false}, Case{"https://", false},
          Case{"http://store.example.invalid", false}, Case{"https://store.example.invalid/a b", false},
          Case{"file:///etc/passwd", false}, Case{"https://x.invalid/\n; rm -rf /", false}}) {
        EXPECT_EQ(CrossPromoPanel::IsStoreAddress(c.url), c.opened) << c.url;
    }
}

}  // namespace
