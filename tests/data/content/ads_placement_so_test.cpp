// Ad placements: from a placement name to the ad unit of the running platform.
#include "data/content/ads_placement_so.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "settings_content_files.h"

namespace {

// Resolves placement names to ad unit ids on the real content. A lookup from name to placement is
// built on the first request with a non-empty name and then kept, so tests that rename a placement
// directly must invalidate it before the new name counts. Setting the gem placement's name through
// the owner takes effect without that step. The final test covers content in which the gem
// placement is absent.
class AdsPlacementTest : public settings_content::RealContent {
protected:
    AdsPlacementSO& ads() { return *db.Get<AdsPlacementSO>("AdsPlacement"); }
};

TEST_F(AdsPlacementTest, ResolvesTheAndroidUnitOfEveryPlacementByItsName) {
    for (int p = 0; p < AdsPlacementSO::kPlacementCount; ++p) {
        auto* placement = ads().Get(static_cast<AdsPlacementSO::Placement>(p));
        // A placement can be absent, so this has to stop the test before the pointer is used.
        ASSERT_NE(placement, nullptr) << AdsPlacementSO::PlacementField(static_cast<AdsPlacementSO::Placement>(p));
        EXPECT_EQ(ads().ResolveAdUnitId(placement->Identifier()), placement->AdUnits().android);
        EXPECT_TRUE(ads().HasConfiguredIdForPlacement(placement->Identifier()));
    }
    // The loop compares the content with itself; one literal id pins down the actual value and the
    // choice of the Android unit.
    EXPECT_EQ(ads().ResolveAdUnitId("win_game"), "cookgame-desktop/android/interstitial/win_game");
}

TEST_F(AdsPlacementTest, EmptyOrUnknownNamesResolveToNothing) {
    EXPECT_EQ(ads().ResolveAdUnitId(""), "");
    EXPECT_FALSE(ads().LookupBuilt()) << "an empty name must not build the lookup";
    EXPECT_EQ(ads().ResolveAdUnitId("no_such_placement"), "");
    EXPECT_FALSE(ads().HasConfiguredIdForPlacement("no_such_placement"));
    EXPECT_TRUE(ads().LookupBuilt());

    // A placement whose name was emptied can never be found, not even by the empty name.
    ads().Get(AdsPlacementSO::quitGame)->SetIdentifier("");
    // The unknown name above has already built the lookup, which would otherwise go on holding the
    // placement under its old name.
    ads().InvalidateLookup();
    EXPECT_EQ(ads().GetPlacementSettings(""), nullptr);
    EXPECT_EQ(ads().QuitGame(), "");
}

TEST_F(AdsPlacementTest, SharedNameResolvesToTheFirstPlacementInFieldOrder) {
    // Besides checking the starting value, this builds the lookup before the rename, which the
    // next expectation depends on.
    ASSERT_EQ(ads().ResolveAdUnitId("lose_game"), "cookgame-desktop/android/interstitial/lose_game");
    ads().Get(AdsPlacementSO::loseGame)->SetIdentifier("win_game");
    // Renaming through a placement keeps the lookup built before it.
    EXPECT_EQ(ads().ResolveAdUnitId("lose_game"), "cookgame-desktop/android/interstitial/lose_game");
    ads().InvalidateLookup();
    // After the rebuild nobody bears the old name, and two placements share win_game. The first in
    // field order keeps it, so the unit of loseGame cannot be reached by name.
    EXPECT_EQ(ads().ResolveAdUnitId("lose_game"), "");
    EXPECT_EQ(ads().ResolveAdUnitId("win_game"), "cookgame-desktop/android/interstitial/win_game");
}

TEST_F(AdsPlacementTest, RenamingTheGemPlacementMovesItsUnitToTheNewName) {
    ASSERT_EQ(ads().ResolveAdUnitId("gem_rewarded"), "cookgame-desktop/android/rewarded/gem_rewarded");
    ads().SetGemRewarded("gems_video");
    EXPECT_EQ(ads().GemRewarded(), "gems_video");
    // Only the name moves; the unit id still ends in the old name because it is stored separately.
    EXPECT_EQ(ads().ResolveAdUnitId("gems_video"), "cookgame-desktop/android/rewarded/gem_rewarded");
    EXPECT_EQ(ads().ResolveAdUnitId("gem_rewarded"), "");
}

TEST(AdsPlacementAbsentTest, AbsentGemPlacementIsMadeWhenNamed) {
    // Loads the content with the gem placement set to null, so the field exists but no placement
    // stands behind it.
    auto files = settings_content::Edited("settings/ads_placements.json", "AdsPlacement",
                                          [](nlohmann::json& a) { a["gemRewarded"] = nullptr; });
    ContentDatabase db;
    ASSERT_TRUE(settings_content::Load(db, files)) << db.ErrorReport();
    auto* ads = db.Get<AdsPlacementSO>("AdsPlacement");
    EXPECT_EQ(ads->Get(AdsPlacementSO::gemRewarded), nullptr);
    EXPECT_EQ(ads->GemRewarded(), "");
    // Naming the absent placement creates it, and it can be found by that name at once.
    ads->SetGemRewarded("gems_video");
    ASSERT_NE(ads->GetPlacementSettings("gems_video"), nullptr);
    // It has no unit of its own: the ad adapter falls back to the default rewarded unit.
    EXPECT_EQ(ads->ResolveAdUnitId("gems_video"), "");
    EXPECT_FALSE(ads->HasConfiguredIdForPlacement("gems_video"));
}

}  // namespace
