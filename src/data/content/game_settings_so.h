#pragma once
// The game's global tuning, held by the root controller: kitchen timings, hearts, loading tips, the gem-to-coin
// rate, supported languages, the names of the four local save slots, the local notification identifiers,
// purchaser segments, ad-video tuning, and the links to the cake giveaway, the shop catalogue and the ad
// placements. Read-only at run time except the asset-bundle version.

#include <string>
#include <string_view>
#include <vector>

#include "data/content/content_asset.h"
#include "platform/device/system_language.h"
#include "platform/engine/math.h"

class PieceOfCakeSO;
class InAppSO;
class AdsPlacementSO;

class GameSettingsSO : public ContentAsset {
public:
    // Seconds: a timed level lets new customers in only while more than this is left.
    int CloseRestaurantTime() const { return closeRestaurantTime; }
    // Seconds: the second tap on a burnt cooker or a plate within this time throws it away.
    float GarbageClickTime() const { return garbageClickTime; }
    // Seconds after a plate's last sale during which it cannot be thrown away.
    float BlockGarbagePlateTime() const { return blockGarbagePlateTime; }
    const std::vector<int>& SpecialLoginRewardDays() const { return specialLoginRewardDays; }
    // Coins one gem stands for when missing coins are paid in gems (gems = missing / rate, rounded up).
    float GemToCoin() const { return gemToCoin; }
    const class PieceOfCakeSO* PieceOfCakeSO() const { return pieceOfCakeSO; }
    // Number of loading-screen tips; one is drawn from 0 to this minus 1.
    int LoadingTips() const { return loadingTips; }
    float TipsReloadTime() const { return tipsReloadTime; }
    float StarterPackShowLevelQuantity() const { return starterPackShowLevelQuantity; }
    const class InAppSO* InAppSO() const { return inAppSO; }
    int MaxQuestPerDay() const { return maxQuestPerDay; }
    int MaxHearts() const { return maxHearts; }
    // Seconds to recover one heart.
    int HeartRecoveryTime() const { return heartRecoveryTime; }
    const std::vector<SystemLanguage>& SupportedLanguanges() const { return supportedLanguanges; }
    // The four local save slots.
    const std::string& PlayerID() const { return playerID; }
    const std::string& WorldID() const { return worldID; }
    const std::string& AchievementID() const { return achievementID; }
    const std::string& AssetBundleID() const { return assetBundleID; }
    const std::string& LocalDataID() const { return localDataID; }
    // Mixer volume of a muted channel (an unmuted one gets 0).
    float MuteAudio() const { return muteAudio; }
    // Local notification identifiers.
    const std::string& LivesNotificationID() const { return livesNotificationID; }
    const std::string& CakesNotificationID() const { return cakesNotificationID; }
    const std::string& DailyRewardNotificationID() const { return dailyRewardNotificationID; }
    const std::string& WelcomeBack3ID() const { return welcomeBack3NotificationID; }
    const std::string& WelcomeBack7ID() const { return welcomeBack7NotificationID; }
    const std::string& WelcomeBack14ID() const { return welcomeBack14NotificationID; }
    const std::string& WelcomeBack30ID() const { return welcomeBack30NotificationID; }
    const AdsPlacementSO* AdsPlacement() const { return adsPlacements; }
    // The version folder of the asset bundles on the download server.
    const std::string& AssetBundleVersion() const { return assetBundleVersion; }
    // The one value that changes at run time. A version that is not a plain folder name (letters, digits, '.',
    // '_', '-'; not "." or "..") is refused with a warning and the current one kept; false then.
    bool SetAssetBundleVersion(std::string_view version);
    int LevelsToBackgroundDownload() const { return levelsToBackgroundDownload; }
    // Total purchase value bounds (US cents) of the purchaser segments: x lower, y upper.
    engine::Vec2 SegmentationTier1() const { return segmentationTier1; }
    engine::Vec2 SegmentationTier2() const { return segmentationTier2; }
    // How many of the nine entries of the coin-video reward bag are true.
    int NonPayerCoinRewardProbability() const { return nonPayerCoinRewardProbability; }
    int PayerCoinRewardProbability() const { return payerCoinRewardProbability; }
    int HardCurrencyAdWhaleTime() const { return hardCurrencyAdWhaleTime; }
    // Minutes between two coin-doubling videos for ad whales.
    int CoinAdWhaleTime() const { return coinAdWhaleTime; }
    // Days away after which the welcome-back gift comes.
    int WelcomeBackDaysCooldown() const { return welcomeBackDaysCooldown; }

    static bool IsValidAssetBundleVersion(std::string_view version);

    void Read(ContentReader& reader) override;
    // Refuses duplicate save-slot names and notification identifiers, a gem rate of 0 or less, fewer than two
    // loading tips, and values the game would divide by or loop on.
    void Check(ContentChecker& checker) const override;

private:
    int closeRestaurantTime = 0;
    float garbageClickTime = 0;
    float blockGarbagePlateTime = 0;
    std::vector<int> specialLoginRewardDays;
    float gemToCoin = 0;
    class PieceOfCakeSO* pieceOfCakeSO = nullptr;
    int loadingTips = 0;
    float tipsReloadTime = 0;
    float starterPackShowLevelQuantity = 0;
    class InAppSO* inAppSO = nullptr;
    int maxQuestPerDay = 0;
    int maxHearts = 0;
    int heartRecoveryTime = 0;
    std::vector<SystemLanguage> supportedLanguanges;
    std::string playerID;
    std::string worldID;
    std::string achievementID;
    std::string assetBundleID;
    std::string localDataID;
    float muteAudio = 0;
    std::string livesNotificationID;
    std::string cakesNotificationID;
    std::string dailyRewardNotificationID;
    std::string welcomeBack3NotificationID;
    std::string welcomeBack7NotificationID;
    std::string welcomeBack14NotificationID;
    std::string welcomeBack30NotificationID;
    AdsPlacementSO* adsPlacements = nullptr;
    std::string assetBundleVersion;
    int levelsToBackgroundDownload = 0;
    engine::Vec2 segmentationTier1;
    engine::Vec2 segmentationTier2;
    int nonPayerCoinRewardProbability = 0;
    int payerCoinRewardProbability = 0;
    int hardCurrencyAdWhaleTime = 0;
    int coinAdWhaleTime = 0;
    int welcomeBackDaysCooldown = 0;
};
