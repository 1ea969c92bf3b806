#pragma once
// The game's eighteen advertising placements. A placement is the short name every caller passes to the ad
// layer (also the prefix of its analytics and remote-configuration keys) plus the ad unit it maps to on each
// platform. A placement may be absent (null in the file); an empty identifier can never be found.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/content/content_asset.h"

class AdsPlacementSO : public ContentAsset {
public:
    // The ad unit of one placement on each platform.
    struct PlatformAdUnit {
        std::string android;
        std::string ios;
        // This build runs the Android flavour of the game, so it reads the Android unit.
        const std::string& GetForRuntimePlatform() const { return android; }
    };

    class PlacementSettings {
    public:
        const std::string& Identifier() const { return identifier; }
        const PlatformAdUnit& AdUnits() const { return adUnits; }
        // Replaces the identifier; the owner's lookup keeps the old name until it is invalidated.
        void SetIdentifier(std::string value) { identifier = std::move(value); }
        const std::string& GetAdUnitForRuntimePlatform() const { return adUnits.GetForRuntimePlatform(); }
        bool HasConfiguredIdForRuntimePlatform() const { return !GetAdUnitForRuntimePlatform().empty(); }

    private:
        friend class AdsPlacementSO;
        std::string identifier;
        PlatformAdUnit adUnits;
    };

    // The placements in field order; the file names them with these fields.
    enum Placement {
        winGame,
        postSplash,
        quitGame,
        loseGame,
        closeRetryPanel,
        doubleDailyReward,
        doubleDailyQuest,
        refreshDailyQuest,
        inGameTenSeconds,
        inGameTenSecondsFoodTruck,
        inGameOneCustomer,
        inGameOneCustomerFoodTruck,
        gemRewarded,
        onePieceOfCake,
        oneLife,
        inGameDoubleCoins,
        misteryGift,
        coinChest,
        kPlacementCount
    };

    // Identifiers of the placements; empty when the placement is absent.
    const std::string& WinGame() const { return IdentifierOf(winGame); }
    const std::string& PostSplash() const { return IdentifierOf(postSplash); }
    const std::string& QuitGame() const { return IdentifierOf(quitGame); }
    const std::string& LoseGame() const { return IdentifierOf(loseGame); }
    const std::string& CloseRetryPanel() const { return IdentifierOf(closeRetryPanel); }
    const std::string& DoubleDailyReward() const { return IdentifierOf(doubleDailyReward); }
    const std::string& DoubleDailyQuest() const { return IdentifierOf(doubleDailyQuest); }
    const std::string& RefreshDailyQuest() const { return IdentifierOf(refreshDailyQuest); }
    const std::string& InGameTenSeconds() const { return IdentifierOf(inGameTenSeconds); }
    const std::string& InGameTenSecondsFoodTruck() const { return IdentifierOf(inGameTenSecondsFoodTruck); }
    const std::string& InGameOneCustomer() const { return IdentifierOf(inGameOneCustomer); }
    const std::string& InGameOneCustomerFoodTruck() const { return IdentifierOf(inGameOneCustomerFoodTruck); }
    const std::string& GemRewarded() const { return IdentifierOf(gemRewarded); }
    const std::string& OnePieceOfCake() const { return IdentifierOf(onePieceOfCake); }
    const std::string& OneLife() const { return IdentifierOf(oneLife); }
    const std::string& InGameDoubleCoins() const { return IdentifierOf(inGameDoubleCoins); }
    const std::string& MisteryGift() const { return IdentifierOf(misteryGift); }
    const std::string& CoinChest() const { return IdentifierOf(coinChest); }
    // Renames the rewarded-gems placement (making it when absent) and drops the lookup.
    void SetGemRewarded(std::string identifier);

    // The placement of a field; none when it is absent.
    PlacementSettings* Get(Placement placement);
    const PlacementSettings* Get(Placement placement) const;

    void InvalidateLookup() const { lookup.reset(); }
    // The placement with this identifier; when several share it, the first in field order. None for an empty
    // or unknown identifier.
    const PlacementSettings* GetPlacementSettings(std::string_view identifier) const;
    // The placement's ad unit for the running platform; empty for an empty or unknown identifier (the ad
    // adapter then uses the default units of the identifiers asset). An empty identifier never builds the lookup.
    std::string ResolveAdUnitId(std::string_view identifier) const;
    bool HasConfiguredIdForPlacement(std::string_view identifier) const;
    bool LookupBuilt() const { return lookup.has_value(); }

    static const char* PlacementField(Placement placement);

    void Read(ContentReader& reader) override;
    // Two placements may not share an identifier in the file: the second could never be reached.
    void Check(ContentChecker& checker) const override;

private:
    const std::string& IdentifierOf(Placement placement) const;
    const std::unordered_map<std::string, const PlacementSettings*>& Lookup() const;

    std::array<std::optional<PlacementSettings>, kPlacementCount> placements;
    // Built on first use, dropped when an identifier changes through the owner.
    mutable std::optional<std::unordered_map<std::string, const PlacementSettings*>> lookup;
};
