// Backend login by the three roads, the login countdown and the post-login requests.
#include "online/backend/play_fab_controller.h"

#include <utility>

#include "data/content/game_settings_so.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "data/player/root_records.h"
#include "data/util/language_change.h"
#include "data/util/loading_screens.h"
#include "data/util/vrel_utils.h"
#include "online/analytics/init_diagnostics.h"
#include "online/social/facebook_manager.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/device/secure_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"
#include "shop/purchases/iap_manager.h"

// Signs the player in to the backend and keeps what comes back, such as the id, the entity key,
// the spending total, the inventory and the catalog. LogIn and LogInWithApple start a countdown
// and pass one credential to SendLogin; the answer goes through OnLoginSuccess or OnLoginFailure,
// while LogInitWait ends an attempt that takes too long. These paths meet in OnAnyLoginSuccess and
// OnAnyLoginFailure, which raise onPlayFabLogin. Answers that arrive after the controller is gone
// are dropped.
engine::StaticEvent<bool> PlayFabController::onPlayFabLogin;
engine::StaticEvent<uint32_t> PlayFabController::OnValueToDateUpdated;

namespace {

engine::InstanceSlot<PlayFabController> instance;

// The desktop has no device model of its own to report.
constexpr std::string_view kDeviceModel = "Desktop";

std::string FormatSeconds(float seconds) {
    std::string text = std::to_string(seconds);
    // Trailing zeros go first, then a bare point: 12.5 turns from "12.500000" into "12.5", and 10
    // from "10.000000" through "10." into "10". The point stops the erasure, so the zero of 10
    // survives.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

SystemLanguage SettingsLanguage() {
    if (NewPlayerData* record = RootRecords::Player()) return record->Settings().Language();
    return DeviceInfo::Language();
}

}  // namespace

PlayFabController::PlayFabController() : PlayFabController(nullptr) {}

// The member self holds a pointer to this object and is released with it, so a callback that locks
// a weak copy learns whether the controller still exists. Locking keeps the small cell alive, not
// the controller.
PlayFabController::PlayFabController(std::unique_ptr<BackendService> service)
    : owned(std::move(service)),
      titleData(std::make_unique<PlayFabTitleData>(*this)),
      self(std::make_shared<PlayFabController*>(this)) {}

PlayFabController::~PlayFabController() {
    instance.ClearIf(this);
}

PlayFabController* PlayFabController::Instance() {
    return instance.Get();
}

void PlayFabController::Awake() {
    if (engine::DestroyIfDuplicate(instance, this)) return;
    m_isUserLogged = false;
    m_triedToLog = false;
    playfabId = std::string(kNotConnected);
    instance.Set(this);
    if (!GetNode()->Parent()) engine::SceneManager::DontDestroyOnLoad(GetNode());
    languageChanged =
        LanguageChange::onLanguageChanged.Add([this](SystemLanguage language) { GetPlayerLanguage(language); });
    purchaseCompleted = IAPManager::OnIAPComplete.Add([this](const StoreProduct&) { GetValueToDateAfterPurchase(); });
}

void PlayFabController::OnDestroy() {
    instance.ClearIf(this);
    languageChanged.Reset();
    purchaseCompleted.Reset();
}

void PlayFabController::ShowLoading() {
    if (LoadingScreens* loader = LoadingScreens::Current()) loader->ShowLoadingScreen();
}

void PlayFabController::HideLoading(bool waitingScreenToo) {
    LoadingScreens* loader = LoadingScreens::Current();
    if (!loader) return;
    loader->HideLoadingScreen();
    if (waitingScreenToo) loader->HideWaitingScreen();
}

void PlayFabController::RaiseLogin(bool success) {
    onPlayFabLogin.Raise(success);
}

// Picks the road by what is at hand: a stored Apple token, then a signed-in social account, then
// the device identifier. A player already logged in gets the post-login requests and the success
// event again without a new login.
void PlayFabController::LogIn() {
    loginTimeOut = false;
    if (m_isUserLogged) {
        OnAnyLoginSuccess();
        return;
    }
    m_triedToLog = true;
    if (DeviceInfo::InternetReachability() == Reachability::NotReachable) {
        InitDiagnostics::LogStage("init_flow", "playfab_offline_skip");
        // Being offline ends the attempt before a countdown exists. The event is still raised so
        // that listeners do not wait, and the waiting screen goes too.
        HideLoading(true);
        RaiseLogin(false);
        return;
    }
    ShowLoading();
    // Started before the request goes out, so an answer delivered during the send itself still
    // finds a countdown to stop.
    StartCountdown();
    std::optional<std::string> appleToken = SecureStore::Get(kAppleTokenKey);
    if (appleToken && !appleToken->empty()) {
        SendLogin(Road::Apple, std::move(*appleToken));
        return;
    }
    FacebookManager* social = FacebookManager::Instance();
    if (social && social->IsUserLogged()) {
        SendLogin(Road::Social, social->AccessToken());
        return;
    }
    Preferences::SetInt("LoginType", 0);
    Log::Info("ANDROID");
    SendLogin(Road::Device, DeviceInfo::DeviceIdentifier());
}

void PlayFabController::LogInWithApple(const SignInWithAppleResult& result) {
    Log::Info("PlayFab LoginWithApple");
    // Kept for the account link; the token and the e-mail address are not kept in memory.
    appleCallbackArgs = result;
    // The request further down takes the token from the parameter, so result must not refer to
    // appleCallbackArgs: it would be blank by then.
    appleCallbackArgs.identityToken.clear();
    appleCallbackArgs.email.clear();
    loginTimeOut = false;
    if (m_isUserLogged) {
        Log::Info("PlayFab LoginWithApple already Logged");
        OnAnyLoginSuccess();
        return;
    }
    m_triedToLog = true;
    ShowLoading();
    StartCountdown();
    SendLogin(Road::Apple, result.identityToken);
}

void PlayFabController::SendLogin(Road road, std::string credential) {
    std::weak_ptr<PlayFabController*> weak = self;
    auto failed = [weak](const BackendService::Error& error) {
        if (auto alive = weak.lock()) (*alive)->OnLoginFailure(error);
    };
    switch (road) {
        case Road::Apple:
            // The token travels with the answer only to be put back into the secure store.
            Backend().LoginWithApple(
                credential,
                [weak, token = credential](const BackendService::LoginResult& result) {
                    if (auto alive = weak.lock()) (*alive)->OnLoginSuccess(Road::Apple, result, token);
                },
                failed);
            break;
        case Road::Social:
            Backend().LoginWithSocialNetwork(
                credential,
                [weak](const BackendService::LoginResult& result) {
                    if (auto alive = weak.lock()) (*alive)->OnLoginSuccess(Road::Social, result, {});
                },
                failed);
            break;
        case Road::Device:
            Backend().LoginWithDeviceId(
                credential, kDeviceModel,
                [weak](const BackendService::LoginResult& result) {
                    if (auto alive = weak.lock()) (*alive)->OnLoginSuccess(Road::Device, result, {});
                },
                failed);
            break;
    }
}

void PlayFabController::StartCountdown() {
    // Ends the countdown of an earlier attempt, which would otherwise cut the new one short.
    StopCountdown();
    waitCR = StartRoutine(LogInitWait());
}

void PlayFabController::StopCountdown() {
    if (waitCR) StopRoutine(waitCR);
    waitCR = {};
}

engine::Routine PlayFabController::LogInitWait() {
    Log::Info("Initiating Login Countdown for " + FormatSeconds(loginMaxTime) + " seconds");
    co_await engine::Wait::RealSeconds(loginMaxTime);
    Log::Info("Login Countdown TIMEOUT, cancelling login operation");
    loginTimeOut = true;
    // Cleared before the failure is raised: a listener may call LogIn at once, and StartCountdown
    // would then try to stop this very routine through the old handle. Clearing it afterwards
    // would lose the new handle.
    waitCR = {};
    if (!m_isUserLogged) OnAnyLoginFailure();
}

void PlayFabController::OnLoginSuccess(Road road, const BackendService::LoginResult& result,
                                       const std::string& appleToken) {
    if (road == Road::Apple) {
        Log::Info("Playfab LoginWithApple success");
        // Stored once the backend has accepted the token and before the timeout is looked at, so
        // even a late success lets the next LogIn take the Apple road.
        if (!SecureStore::Set(kAppleTokenKey, appleToken)) {
            Log::Warning("The Sign in with Apple session could not be kept for the next start");
        }
    }
    SuccessfullLoginAction(result);
}

void PlayFabController::SuccessfullLoginAction(const BackendService::LoginResult& result) {
    if (result.entityKey) myEntityKey = result.entityKey;
    HideLoading(false);
    StopCountdown();
    // A late answer changes nothing else: the attempt has already ended as a failure.
    if (loginTimeOut) return;
    playfabId = result.playFabId;
    if (result.profile) {
        totalValueUSD = result.profile->totalValueToDateInUSD.value_or(0);
        purchases = result.profile->valuesToDate.value_or(std::vector<BackendService::ValueToDate>{});
        if (result.inventory) {
            Log::Info("inventory not null: " + std::to_string(result.inventory->size()));
            inventory = *result.inventory;
            // Counts inventories received, here and in GetUserInventory, so an empty inventory can
            // be told from one that has not arrived.
            ++inventoryCalls;
        } else {
            Log::Info("inventory null");
            inventory.clear();
        }
    } else {
        totalValueUSD = 0;
    }
    // Set before the event, as a listener may call GetPlayerLanguage(language), which does nothing
    // while the flag is false.
    m_isUserLogged = true;
    OnAnyLoginSuccess();
}

void PlayFabController::OnAnyLoginSuccess() {
    Preferences::SetString("UserID", playfabId);
    // The catalog is filled by the answer to this request, so a listener of the event below must
    // not assume it is there.
    GetCatalog();
    titleData->GetEverything(false);
    RaiseLogin(true);
}

void PlayFabController::OnLoginFailure(const BackendService::Error& error) {
    Log::Error("Couldn't Log into PlayFab - Code: " + error.code + " - Message: " + error.message);
    // Without this the countdown would run out later and report the same failure a second time.
    StopCountdown();
    if (!error.report.empty()) Log::Error(error.report);
    OnAnyLoginFailure();
}

void PlayFabController::OnAnyLoginFailure() {
    HideLoading(false);
    m_isUserLogged = false;
    playfabId = std::string(kNotConnected);
    RaiseLogin(false);
}

// Raises no event and leaves the stored Apple token in place, so the next LogIn can use it;
// ForgetStoredSignIn removes the token as well.
void PlayFabController::LogOut() {
    playfabId = std::string(kNotConnected);
    m_isUserLogged = false;
    m_triedToLog = false;
    Backend().ForgetSession();
}

void PlayFabController::GetUserInventory() {
    std::weak_ptr<PlayFabController*> weak = self;
    std::string refusal;
    // There are two ways to fail: the request is refused, giving false and a reason in refusal, or
    // it is sent and the error callback runs. An answer without items leaves the present inventory
    // as it was.
    bool sent = Backend().GetUserInventory(
        [weak](const std::optional<std::vector<BackendService::ItemInstance>>& items) {
            auto alive = weak.lock();
            if (!alive || !items) return;
            (*alive)->inventory = *items;
            ++(*alive)->inventoryCalls;
        },
        [](const BackendService::Error& error) { Log::Error("Couldn't get the inventory: " + error.report); }, refusal);
    if (!sent) Log::Error("Couldn't get the inventory: " + refusal);
}

void PlayFabController::UpdateAvatarURL(std::string_view url) {
    std::string refusal;
    Backend().UpdateAvatarUrl(url, refusal);
}

void PlayFabController::UpdateDisplayName(std::string_view name) {
    std::string refusal;
    Backend().UpdateDisplayName(name, refusal);
}

void PlayFabController::GetValueToDateAfterPurchase() {
    StartRoutine(GetValueToDateAfter(0));
}

engine::Routine PlayFabController::GetValueToDateAfter(float seconds) {
    if (seconds > 0) co_await engine::Wait::RealSeconds(seconds);
    std::weak_ptr<PlayFabController*> weak = self;
    std::string refusal;
    bool sent = Backend().GetPlayerProfile(
        [weak](const std::optional<BackendService::PlayerProfile>& profile) {
            auto alive = weak.lock();
            // Without a total in the answer the old value stays and no event is raised, so
            // listeners are not told of a drop to 0.
            if (!alive || !profile || !profile->totalValueToDateInUSD) return;
            uint32_t value = *profile->totalValueToDateInUSD;
            Log::Info("new Value to date: " + std::to_string(value));
            (*alive)->totalValueUSD = value;
            OnValueToDateUpdated.Raise(value);
        },
        [](const BackendService::Error& error) {
            Log::Error("Couldn't retrieve profile for value to date: " + error.message);
        },
        refusal);
    if (!sent) Log::Error("Couldn't retrieve profile for value to date: " + refusal);
}

PURCHASER_TYPE PlayFabController::GetPurcharserType() const {
    RootRecords* root = RootRecords::Get();
    const GameSettingsSO* settings = root ? root->GameSettings() : nullptr;
    if (!settings) return PURCHASER_TYPE::RAT;
    auto value = static_cast<float>(totalValueUSD);
    engine::Vec2 tier1 = settings->SegmentationTier1();
    engine::Vec2 tier2 = settings->SegmentationTier2();
    // The bounds differ: the first tier excludes both ends, the second includes its lower one.
    // With tiers (0, 10) and (10, 50), 0 is RAT, 5 MINNOW, 10 DOLPHIN and 50 WHALE. A value in a
    // gap between the tiers falls through to RAT.
    if (tier1.x < value && value < tier1.y) return PURCHASER_TYPE::MINNOW;
    if (tier2.x <= value && value < tier2.y) return PURCHASER_TYPE::DOLPHIN;
    if (value >= tier2.y) return PURCHASER_TYPE::WHALE;
    return PURCHASER_TYPE::RAT;
}

int PlayFabController::GetLastDaysPurchase(int days) const {
    DateTime limit = GameClock::Now() - TimeSpan::FromDays(days);
    int total = 0;
    for (const auto& item : inventory) {
        // Items without a date are left out, as is one bought exactly at the limit. With days = 7,
        // an item bought six days ago counts and one bought eight days ago does not.
        if (item.purchaseDate && *item.purchaseDate > limit) total += GetRMOfInventoryItem(item);
    }
    return total;
}

// Looks the price up in the downloaded catalog, so an item counts as 0 until the catalog has
// arrived, and also when it is not listed or has no "RM" price. A price of 499 with 2 remaining
// uses gives 998; a missing use count is taken as 1.
int PlayFabController::GetRMOfInventoryItem(const BackendService::ItemInstance& item) const {
    for (const auto& entry : catalog) {
        if (entry.itemId != item.itemId) continue;
        auto price = entry.virtualCurrencyPrices.find("RM");
        if (price == entry.virtualCurrencyPrices.end()) return 0;
        return static_cast<int>(price->second) * item.remainingUses.value_or(1);
    }
    return 0;
}

void PlayFabController::ForgetStoredSignIn() {
    // Reading first keeps the message from appearing when no token was stored. The logout below
    // happens either way.
    if (SecureStore::Get(kAppleTokenKey) && SecureStore::Delete(kAppleTokenKey)) {
        Log::Info("The stored sign-in token is removed.");
    }
    if (PlayFabController* live = Instance()) live->LogOut();
}

void PlayFabController::GetCatalog() {
    std::weak_ptr<PlayFabController*> weak = self;
    std::string refusal;
    bool sent = Backend().GetCatalogItems(
        [weak](const std::optional<std::vector<BackendService::CatalogItem>>& items) {
            auto alive = weak.lock();
            if (!alive) return;
            if (!items) {
                Log::Info("Catalog is null");
                return;
            }
            PlayFabController& pfc = **alive;
            ++pfc.catalogCalls;
            // Replaces the whole catalog; a null answer has returned above and leaves the old one
            // in use.
            pfc.catalog = *items;
            for (const auto& item : pfc.catalog) {
                Log::Info("Item ID: " + item.itemId);
                for (const auto& [currency, price] : item.virtualCurrencyPrices) {
                    Log::Info(currency + ", " + std::to_string(price));
                }
            }
        },
        [](const BackendService::Error& error) { Log::Error("Couldn't get the catalog: " + error.report); }, refusal);
    if (!sent) Log::Error("Couldn't get the catalog: " + refusal);
}

// Sends the language of the player's settings, or the device language while there is no player
// record.
void PlayFabController::GetPlayerLanguage() {
    RequestProfileLanguage(SettingsLanguage());
}

void PlayFabController::GetPlayerLanguage(SystemLanguage language) {
    // Language changes can come before any login, so this overload leaves quietly where
    // RequestProfileLanguage would log an error.
    if (!m_isUserLogged || !myEntityKey) return;
    RequestProfileLanguage(language);
}

// The first of two steps: the profile is read for its version number, and the answer calls
// UpdatePlayerLanguage, which sends that number with the new language. The language is captured by
// value, so the write uses the one this call was given.
void PlayFabController::RequestProfileLanguage(SystemLanguage language) {
    if (!myEntityKey) {
        Log::Error("Couldn't get the player's profile: " + std::string(BackendService::kNotLoggedIn));
        return;
    }
    std::weak_ptr<PlayFabController*> weak = self;
    std::string refusal;
    bool sent = Backend().GetEntityProfile(
        *myEntityKey,
        [weak, language](std::optional<int32_t> version) {
            auto alive = weak.lock();
            if (!alive) return;
            (*alive)->versionNumber = version.value_or(-1);
            (*alive)->UpdatePlayerLanguage(language);
        },
        [](const BackendService::Error& error) { Log::Error(error.message); }, refusal);
    if (!sent) Log::Error(refusal);
}

void PlayFabController::UpdatePlayerLanguage(SystemLanguage language) {
    if (!myEntityKey) return;
    std::weak_ptr<PlayFabController*> weak = self;
    std::string refusal;
    bool sent = Backend().SetProfileLanguage(
        *myEntityKey, VrelUtils::LanguageToISO639(language), versionNumber,
        [weak](std::optional<int32_t> version) {
            // The version returned by the write replaces the old one, ready for the next write; -1
            // stands for an answer without a version.
            if (auto alive = weak.lock()) (*alive)->versionNumber = version.value_or(-1);
        },
        [](const BackendService::Error& error) { Log::Error(error.message); }, refusal);
    if (!sent) Log::Error(refusal);
}
