#pragma once
// The hosted game backend as the game's client reaches it: the three login roads (device identifier, social
// network access token, Sign in with Apple identity token), the catalogue, the inventory, title data, the
// player's profile (purchases to date, display name, avatar) and the player entity's profile language. Every request
// answers later, on the main thread, through exactly one of its two callbacks; a request that cannot be sent (nobody
// logged in) is refused at once with its reason, and then no callback runs. Tokens passed in are used for the request
// only: a service never logs or stores them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/date_time.h"

class BackendService {
public:
    struct Error {
        // The backend's error code name ("ServiceUnavailable", "InvalidIdentityToken", ...).
        std::string code;
        std::string message;
        // The backend's whole report: error texts only.
        std::string report;
    };
    struct EntityKey {
        std::string id;
        std::string type;
    };
    // One currency's purchases to date.
    struct ValueToDate {
        std::string currency;
        uint32_t totalValue = 0;
        std::string totalValueAsDecimal;
    };
    struct PlayerProfile {
        // In US cents; absent for a player the backend has no value for.
        std::optional<uint32_t> totalValueToDateInUSD;
        std::optional<std::vector<ValueToDate>> valuesToDate;
    };
    struct ItemInstance {
        std::string itemId;
        std::string displayName;
        std::string annotation;
        std::string unitCurrency;
        uint32_t unitPrice = 0;
        std::optional<DateTime> purchaseDate;
        std::optional<int32_t> remainingUses;
    };
    struct CatalogItem {
        std::string itemId;
        // Virtual-currency code -> price.
        std::map<std::string, uint32_t> virtualCurrencyPrices;
    };
    // The login answer; the account is made when none exists, and the profile and inventory are asked for.
    struct LoginResult {
        std::string playFabId;
        bool newlyCreated = false;
        std::optional<EntityKey> entityKey;
        std::optional<PlayerProfile> profile;
        std::optional<std::vector<ItemInstance>> inventory;
    };
    // Key -> text; absent when the answer carries no data at all.
    using TitleData = std::optional<std::map<std::string, std::string>>;

    using Failed = std::function<void(const Error& error)>;
    using LoggedIn = std::function<void(const LoginResult& result)>;
    using CatalogLoaded = std::function<void(const std::optional<std::vector<CatalogItem>>& catalog)>;
    using TitleDataLoaded = std::function<void(const TitleData& data)>;
    // The entity profile's version after the request; absent when the answer carries none.
    using ProfileVersion = std::function<void(std::optional<int32_t> version)>;
    using InventoryLoaded = std::function<void(const std::optional<std::vector<ItemInstance>>& inventory)>;
    using ProfileLoaded = std::function<void(const std::optional<PlayerProfile>& profile)>;

    virtual ~BackendService() = default;

    // The three login roads. A successful login makes the backend session that every other request needs.
    virtual void LoginWithDeviceId(std::string_view deviceId, std::string_view deviceModel, LoggedIn done,
                                   Failed failed) = 0;
    virtual void LoginWithSocialNetwork(std::string_view accessToken, LoggedIn done, Failed failed) = 0;
    virtual void LoginWithApple(std::string_view identityToken, LoggedIn done, Failed failed) = 0;
    // Drops the session on this side only; nothing is sent.
    virtual void ForgetSession() = 0;

    virtual bool GetCatalogItems(CatalogLoaded done, Failed failed, std::string& refusal) = 0;
    virtual bool GetUserInventory(InventoryLoaded done, Failed failed, std::string& refusal) = 0;
    // The logged-in player's profile with the purchase values to date.
    virtual bool GetPlayerProfile(ProfileLoaded done, Failed failed, std::string& refusal) = 0;
    // Profile updates whose answers nobody waits for; false with `refusal` when not sent.
    virtual bool UpdateAvatarUrl(std::string_view url, std::string& refusal) = 0;
    virtual bool UpdateDisplayName(std::string_view name, std::string& refusal) = 0;
    // The texts of the asked keys that the title has; keys it lacks are left out of the answer.
    virtual bool GetTitleData(const std::vector<std::string>& keys, TitleDataLoaded done, Failed failed,
                              std::string& refusal) = 0;
    virtual bool GetEntityProfile(const EntityKey& entity, ProfileVersion done, Failed failed,
                                  std::string& refusal) = 0;
    // Sets the profile's language (ISO 639 code); refused by the backend when `expectedVersion` is stale.
    virtual bool SetProfileLanguage(const EntityKey& entity, std::string_view language, int32_t expectedVersion,
                                    ProfileVersion done, Failed failed, std::string& refusal) = 0;

    // The refusal of a request made without a session.
    static constexpr std::string_view kNotLoggedIn = "Must be logged in to call this method";

    // The service in use: the desktop stand-in unless a test installed another; the reset registry puts the
    // stand-in back (no session).
    static BackendService& Current();
    static void Use(std::unique_ptr<BackendService> service);
};
