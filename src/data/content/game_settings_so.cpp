// The game settings: reading, the run-time asset-bundle version, and the rules of the save slots and
// notification identifiers.
#include "data/content/game_settings_so.h"

#include <algorithm>
#include <set>
#include <utility>

#include "data/content/ads_placement_so.h"
#include "data/content/content_reader.h"
#include "data/content/in_app_so.h"
#include "data/content/piece_of_cake_so.h"
#include "platform/device/log.h"
#include "platform/device/save_slots.h"

namespace {
// Reads a pair stored as a nested object with the keys x and y, writing straight into the caller's
// member.
void ReadVec2(ContentReader& reader, const char* key, engine::Vec2& out) {
    reader.Object(key, [&out](ContentReader& v) {
        v.Field("x", out.x);
        v.Field("y", out.y);
    });
}

// The names stand in enum order from 0 up to, but not including, Unknown, so a name's index is its
// SystemLanguage value. Read relies on this when it casts the numbers back; skipping or sorting
// names here would select the wrong languages.
const std::vector<std::string>& LanguageNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (int i = 0; i < static_cast<int>(SystemLanguage::Unknown); ++i) {
            list.emplace_back(SystemLanguageName(static_cast<SystemLanguage>(i)));
        }
        return list;
    }();
    return names;
}

// Each named text must be set and differ from the ones before it.
void RequireDistinct(ContentChecker& checker, const std::vector<std::pair<const char*, const std::string*>>& fields,
                     const std::string& what, bool (*valid)(std::string_view), const std::string& validRule) {
    // Example: with the values "a", "b", "a", the third is compared with the first, found equal,
    // and reported under its own field name together with the first field's name.
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& value = *fields[i].second;
        // An empty value gets only this error. Two empty fields are therefore each reported as
        // unset, not as duplicates of each other.
        if (!checker.Require(!value.empty(), fields[i].first, "must name a " + what)) continue;
        // "valid" may be null, which leaves out the shape test; the notification identifiers use
        // that.
        if (valid && !checker.Require(valid(value), fields[i].first, validRule)) continue;
        // Looks only at earlier fields, so a clashing pair is reported once, at the later of the
        // two.
        for (size_t j = 0; j < i; ++j) {
            if (*fields[j].second == value) {
                checker.Require(
                    false, fields[i].first,
                    "\"" + value + "\" is already the " + what + " of " + fields[j].first + "; each must be different");
                // One duplicate error per field is enough, even if several earlier fields hold the
                // same value.
                break;
            }
        }
    }
}
}  // namespace

// Both SetAssetBundleVersion and Check go through this, so a version set at run time meets the
// same rule as the one read from the content.
bool GameSettingsSO::IsValidAssetBundleVersion(std::string_view version) {
    return SaveSlots::IsValidSlotName(version);
}

bool GameSettingsSO::SetAssetBundleVersion(std::string_view version) {
    if (!IsValidAssetBundleVersion(version)) {
        // At most 40 characters go to the log. substr shortens the count by itself when the text
        // is shorter.
        std::string shown(version.substr(0, 40));
        // Everything outside 0x20 to 0x7e becomes '?', so a line break in the refused text cannot
        // split the log line. Bytes above 0x7f fail one of the two tests whether char is signed or
        // not.
        for (char& c : shown) c = (c >= 0x20 && c < 0x7f) ? c : '?';
        Log::Warning("GameSettings: asset bundle version \"" + shown +
                     "\" refused (must be a plain folder name); keeping \"" + assetBundleVersion + "\"");
        return false;
    }
    // Copies the text, since a string_view does not keep the caller's characters alive.
    assetBundleVersion = std::string(version);
    return true;
}

void GameSettingsSO::Read(ContentReader& reader) {
    reader.Field("closeRestaurantTime", closeRestaurantTime);
    reader.Field("garbageClickTime", garbageClickTime);
    reader.Field("blockGarbagePlateTime", blockGarbagePlateTime);
    reader.Field("specialLoginRewardDays", specialLoginRewardDays);
    reader.Field("gemToCoin", gemToCoin);
    reader.Ref("pieceOfCakeSO", pieceOfCakeSO);
    reader.Field("loadingTips", loadingTips);
    reader.Field("tipsReloadTime", tipsReloadTime);
    reader.Field("starterPackShowLevelQuantity", starterPackShowLevelQuantity);
    reader.Ref("inAppSO", inAppSO);
    reader.Field("maxQuestPerDay", maxQuestPerDay);
    reader.Field("maxHearts", maxHearts);
    reader.Field("heartRecoveryTime", heartRecoveryTime);
    // EnumList fills plain ints, so the languages are read into a local list first and converted
    // one by one.
    std::vector<int> languages;
    reader.EnumList("supportedLanguanges", languages, LanguageNames());
    for (int l : languages) supportedLanguanges.push_back(static_cast<SystemLanguage>(l));
    reader.Field("playerID", playerID);
    reader.Field("worldID", worldID);
    reader.Field("achievementID", achievementID);
    reader.Field("assetBundleID", assetBundleID);
    reader.Field("localDataID", localDataID);
    reader.Field("muteAudio", muteAudio);
    reader.Field("livesNotificationID", livesNotificationID);
    reader.Field("cakesNotificationID", cakesNotificationID);
    reader.Field("dailyRewardNotificationID", dailyRewardNotificationID);
    reader.Field("welcomeBack3NotificationID", welcomeBack3NotificationID);
    reader.Field("welcomeBack7NotificationID", welcomeBack7NotificationID);
    reader.Field("welcomeBack14NotificationID", welcomeBack14NotificationID);
    reader.Field("welcomeBack30NotificationID", welcomeBack30NotificationID);
    reader.Ref("adsPlacements", adsPlacements);
    reader.Field("assetBundleVersion", assetBundleVersion);
    reader.Field("levelsToBackgroundDownload", levelsToBackgroundDownload);
    // The two tiers are ranges, with x as the lower and y as the upper end; Check holds them to
    // that order.
    ReadVec2(reader, "segmentationTier1", segmentationTier1);
    ReadVec2(reader, "segmentationTier2", segmentationTier2);
    reader.Field("nonPayerCoinRewardProbability", nonPayerCoinRewardProbability);
    reader.Field("payerCoinRewardProbability", payerCoinRewardProbability);
    reader.Field("hardCurrencyAdWhaleTime", hardCurrencyAdWhaleTime);
    reader.Field("coinAdWhaleTime", coinAdWhaleTime);
    reader.Field("welcomeBackDaysCooldown", welcomeBackDaysCooldown);
}

// Missing references come first, then the number ranges, then the names that must differ. A failed
// rule does not end the method, so one load can report several mistakes.
void GameSettingsSO::Check(ContentChecker& checker) const {
    checker.Require(pieceOfCakeSO != nullptr, "pieceOfCakeSO", "must name the cake giveaway settings");
    checker.Require(inAppSO != nullptr, "inAppSO", "must name the shop catalogue");
    checker.Require(adsPlacements != nullptr, "adsPlacements", "must name the ad placements");

    checker.Require(closeRestaurantTime >= 0, "closeRestaurantTime", "must be 0 seconds or more");
    // Zero is refused here but allowed for closeRestaurantTime and blockGarbagePlateTime, which
    // only have to be non-negative.
    checker.Require(garbageClickTime > 0, "garbageClickTime", "must be above 0 seconds");
    checker.Require(blockGarbagePlateTime >= 0, "blockGarbagePlateTime", "must be 0 seconds or more");
    checker.Require(gemToCoin > 0, "gemToCoin", "must be above 0 (missing coins are divided by it)");
    checker.Require(loadingTips >= 2, "loadingTips", "needs at least 2 tips (one is drawn at random)");
    checker.Require(tipsReloadTime > 0, "tipsReloadTime", "must be above 0 seconds");
    checker.Require(maxQuestPerDay > 0, "maxQuestPerDay", "must be above 0");
    checker.Require(maxHearts > 0, "maxHearts", "must be above 0");
    checker.Require(heartRecoveryTime > 0, "heartRecoveryTime", "must be above 0 seconds");
    checker.Require(muteAudio <= 0, "muteAudio", "must be a mixer volume of 0 or below");
    checker.Require(levelsToBackgroundDownload >= 0, "levelsToBackgroundDownload", "must be 0 or more");
    checker.Require(welcomeBackDaysCooldown >= 0, "welcomeBackDaysCooldown", "must be 0 days or more");
    checker.Require(coinAdWhaleTime >= 0, "coinAdWhaleTime", "must be 0 minutes or more");
    // Both ends are allowed: 0 takes none of the nine entries and 9 takes all of them.
    checker.Require(nonPayerCoinRewardProbability >= 0 && nonPayerCoinRewardProbability <= 9,
                    "nonPayerCoinRewardProbability", "must be 0 to 9 (entries of the nine-entry reward bag)");
    checker.Require(payerCoinRewardProbability >= 0 && payerCoinRewardProbability <= 9, "payerCoinRewardProbability",
                    "must be 0 to 9 (entries of the nine-entry reward bag)");
    // Equal ends are refused too, so neither tier can be an empty range.
    checker.Require(segmentationTier1.x < segmentationTier1.y, "segmentationTier1", "x must be below y");
    checker.Require(segmentationTier2.x < segmentationTier2.y, "segmentationTier2", "x must be below y");
    // The tiers may touch but not overlap: with tier 1 from 0 to 5, a tier 2 starting at 5 passes
    // and one starting at 4 fails. A gap between them is accepted.
    checker.Require(segmentationTier1.y <= segmentationTier2.x, "segmentationTier2",
                    "must start at or above the end of segmentationTier1");
    checker.Require(IsValidAssetBundleVersion(assetBundleVersion), "assetBundleVersion",
                    "must be a plain folder name (letters, digits, '.', '_', '-')");

    // The search for repeats runs only when the list has entries; an empty one gets just the error
    // from this line.
    if (checker.Require(!supportedLanguanges.empty(), "supportedLanguanges", "needs at least one language")) {
        std::set<SystemLanguage> seen;
        for (SystemLanguage l : supportedLanguanges) {
            // insert reports false when the language is already in the set, so each repeat adds an
            // error: one listed three times is reported twice.
            if (!seen.insert(l).second) {
                checker.Require(false, "supportedLanguanges", std::string(SystemLanguageName(l)) + " is listed twice");
            }
        }
    }

    // Slots and notification identifiers are compared in separate calls, so the same text may
    // appear in both groups but only once within each.
    RequireDistinct(checker,
                    {{"playerID", &playerID},
                     {"worldID", &worldID},
                     {"achievementID", &achievementID},
                     {"assetBundleID", &assetBundleID}},
                    "save slot", &SaveSlots::IsValidSlotName,
                    "must be a save slot name (letters, digits, '.', '_', '-', at most 100)");
    // With no shape function the last argument is never used, which is why it can be empty. These
    // identifiers only have to be set and differ from each other.
    RequireDistinct(checker,
                    {{"livesNotificationID", &livesNotificationID},
                     {"cakesNotificationID", &cakesNotificationID},
                     {"dailyRewardNotificationID", &dailyRewardNotificationID},
                     {"welcomeBack3NotificationID", &welcomeBack3NotificationID},
                     {"welcomeBack7NotificationID", &welcomeBack7NotificationID},
                     {"welcomeBack14NotificationID", &welcomeBack14NotificationID},
                     {"welcomeBack30NotificationID", &welcomeBack30NotificationID}},
                    "notification identifier", nullptr, "");
}
