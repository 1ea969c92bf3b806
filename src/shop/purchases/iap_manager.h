#pragma once
// The single purchase manager: registers the shop catalogue with the store, buys one product at a time for
// the window that sells it and, when the store reports the purchase complete, hands the product back to that
// window. It grants the no-interstitial flag for the listed products, raises the purchase events and answers
// price questions. A core start-up service ("InApp").

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/util/i_plugin.h"
#include "platform/engine/event.h"
#include "platform/services/store_service.h"

class IIAPPanel;

class IAPManager : public IPlugin, private StoreListener {
public:
    // What the manager needs of the root controller: the catalogue, the player record's purchase flags, the
    // loading screen and the backend session.
    class Host {
    public:
        virtual ~Host() = default;
        // Every product of the shop catalogue, in registration order (gem products, bundles, starter packs,
        // the piggy bank, every seasonal bundle's offers, subscriptions, momentum offers).
        virtual std::vector<ProductDefinition> Catalogue() = 0;
        // The catalogue's products that grant the no-interstitial flag.
        virtual std::vector<std::string> NoAdsProductIds() = 0;
        virtual bool HasPlayerRecord() = 0;
        virtual void SetFirstPurchase() = 0;
        virtual void GrantNoAdsInterstitial(bool saveCloud) = 0;
        virtual void ShowLoadingScreen() = 0;
        virtual void HideLoadingScreen() = 0;
        virtual bool IsBackendLoggedIn() = 0;
        // Asks the backend for the player's inventory again.
        virtual void RefreshBackendInventory() = 0;
    };

    enum class PurchaseStore { Android = 0, Ios = 1 };

    // One completed purchase as the attribution tracker reports it.
    class PurchaseRecord {
    public:
        PurchaseRecord(PurchaseStore store, std::string productId, std::string currencyCode, int quantity,
                       double unitPrice, std::string receipt, std::string signature,
                       std::optional<std::string> transactionId);
        PurchaseStore Store() const { return store; }
        const std::string& ProductId() const { return productId; }
        const std::string& CurrencyCode() const { return currencyCode; }
        int Quantity() const { return quantity; }
        double UnitPrice() const { return unitPrice; }
        const std::string& Receipt() const { return receipt; }
        const std::string& Signature() const { return signature; }
        const std::optional<std::string>& TransactionId() const { return transactionId; }

        // From the store product: the receipt's "Payload" gives the purchase data ("json") and "signature";
        // the purchase data gives the transaction ("purchaseToken").
        static PurchaseRecord FromProduct(const StoreProduct& product);

    private:
        PurchaseStore store;
        std::string productId;
        std::string currencyCode;
        int quantity;
        double unitPrice;
        std::string receipt;
        std::string signature;
        std::optional<std::string> transactionId;
    };

    // With init true the store set-up starts at once; the root controller passes false and lets start-up do it.
    IAPManager(Host* gc, bool init, std::unique_ptr<StoreService> store = std::make_unique<LocalStoreService>());
    ~IAPManager() override;
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    // IPlugin.
    void InitializePlugin() override;
    bool IsInitialized() override;
    std::string GetVersion() override { return "5.x"; }
    std::string GetAnalyticString() override { return "InApp"; }

    // Buys the product for `panel`, which is remembered also when the purchase fails at once.
    void BuyProductID(const std::string& productId, IIAPPanel* panel);
    // "-" while the store is not set up or the product is unknown.
    std::string GetLocalizedPriceString(std::string_view id) const;
    double GetLocalizedPrice(std::string_view id) const;
    // "USD" while the store is not set up (class-wide, like the store's handles).
    static std::string GetCurrencyISO();
    // The player record was replaced: grants no-ads again from the store's receipts.
    void OnPlayerDataReady();
    // Case-insensitive.
    bool IsNoAdsProduct(std::string_view productId);
    // The store holds a receipt of a subscription product: the player is a subscriber.
    bool HasSubscriptionReceipt();

    // Raised once per completed purchase, after the window's feedback.
    static engine::StaticEvent<const StoreProduct&> OnIAPComplete;
    // Raised once per completed purchase while the player is logged in to the backend.
    static engine::StaticEvent<const PurchaseRecord&> OnPurchaseRecorded;

private:
    void OnInitialized(StoreService& controller) override;
    void OnInitializeFailed(InitializationFailureReason reason, std::string_view message) override;
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;

    void RegisterCatalogue();
    void GrantNoAds(const StoreProduct* product, bool saveCloud);
    void GrantNoAdsFromReceipts();

    Host* _gameController = nullptr;
    IIAPPanel* _lastPanel = nullptr;
    std::unique_ptr<StoreService> store;
    std::optional<std::set<std::string>> _noAdsProductIds;
};
