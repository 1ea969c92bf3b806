// Store set-up, purchases handed back to their windows, no-ads grants and prices.
#include "shop/purchases/iap_manager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"
#include "shop/purchases/i_iap_panel.h"
#include "shop/shop_analytics.h"

// Connects the shop windows to the platform store: sets the store up with the host's catalogue,
// starts purchases, and hands each completed one back to the window that last asked. The store
// controller is kept in state shared by the class, so a manager built later finds it ready. Set-up
// must have succeeded before a purchase can start; until then prices read as a dash or 0. No-ads
// grants come from fresh purchases and from receipts found once both the store and the player
// record are ready.
engine::StaticEvent<const StoreProduct&> IAPManager::OnIAPComplete;
engine::StaticEvent<const IAPManager::PurchaseRecord&> IAPManager::OnPurchaseRecorded;

namespace {

// The store's controller and extension provider, held class-wide once set-up succeeded.
struct StoreHandles {
    // The one object lives in Handles() as a function static, so the captured pointer stays valid
    // for later resets.
    StoreHandles() {
        engine::ResetRegistry::Register([this] {
            controller = nullptr;
            extensions = false;
        });
    }
    StoreService* controller = nullptr;
    bool extensions = false;
};

StoreHandles& Handles() {
    static StoreHandles handles;
    return handles;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for most negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string PanelText(const IIAPPanel* panel) {
    if (!panel) return "";
    int status = 0;
    // The demangler returns a buffer allocated with malloc, hence std::free as the deleter.
    // Applying typeid to the dereferenced pointer names the actual window class, because IIAPPanel
    // is polymorphic.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(*panel).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : typeid(*panel).name();
}

// A member of a JSON object as text, or nothing.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

IAPManager::PurchaseRecord::PurchaseRecord(PurchaseStore store, std::string productId, std::string currencyCode,
                                           int quantity, double unitPrice, std::string receipt, std::string signature,
                                           std::optional<std::string> transactionId)
    : store(store),
      productId(std::move(productId)),
      currencyCode(std::move(currencyCode)),
      quantity(quantity),
      unitPrice(unitPrice),
      receipt(std::move(receipt)),
      signature(std::move(signature)),
      transactionId(std::move(transactionId)) {}

// Unwraps text nested in text: the receipt is JSON whose Payload member is a string of JSON, which
// in turn holds the purchase data as a string and its signature. The purchase token sits one level
// deeper, inside that data. A level that does not parse stops the descent, leaving what lies below
// it empty or absent, but a record is still returned.
IAPManager::PurchaseRecord IAPManager::PurchaseRecord::FromProduct(const StoreProduct& product) {
    std::string purchaseData;
    std::string signature;
    std::optional<std::string> transaction;
    JsonParseResult receipt = ParseJson(product.receipt);
    if (receipt.Ok()) {
        if (auto payloadText = TextMember(receipt.Value(), "Payload")) {
            JsonParseResult payload = ParseJson(*payloadText);
            if (payload.Ok()) {
                purchaseData = TextMember(payload.Value(), "json").value_or("");
                signature = TextMember(payload.Value(), "signature").value_or("");
                if (!purchaseData.empty()) {
                    JsonParseResult data = ParseJson(purchaseData);
                    if (data.Ok()) transaction = TextMember(data.Value(), "purchaseToken");
                }
            }
        }
    }
    return PurchaseRecord(PurchaseStore::Android, product.id, product.isoCurrencyCode, 1, product.localizedPrice,
                          purchaseData, signature, transaction);
}

IAPManager::IAPManager(Host* gc, bool init, std::unique_ptr<StoreService> storeService)
    : _gameController(gc), store(std::move(storeService)) {
    if (init && !Handles().controller) RegisterCatalogue();
}

IAPManager::~IAPManager() {
    // Runs before the owned store is released, so the shared controller is not left pointing at
    // it. A manager whose store is not the shared one leaves the handles alone.
    if (Handles().controller == store.get()) {
        Handles().controller = nullptr;
        Handles().extensions = false;
    }
}

void IAPManager::InitializePlugin() {
    if (!Handles().controller) RegisterCatalogue();
}

bool IAPManager::IsInitialized() {
    return Handles().controller && Handles().extensions;
}

void IAPManager::RegisterCatalogue() {
    if (IsInitialized() || !store) return;
    std::vector<ProductDefinition> catalogue =
        _gameController ? _gameController->Catalogue() : std::vector<ProductDefinition>{};
    store->Initialize(catalogue, *this);
}

void IAPManager::OnInitialized(StoreService& controller) {
    Log::Info("OnInitialized: PASS");
    Handles().controller = &controller;
    Handles().extensions = true;
    // Needs both handles set above, since it returns at once while IsInitialized is false.
    GrantNoAdsFromReceipts();
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason, std::string_view message) {
    Log::Info("OnInitializeFailed InitializationFailureReason: " +
              std::string(InitializationFailureReasonName(reason)) + " - Message: " + std::string(message));
}

void IAPManager::BuyProductID(const std::string& productId, IIAPPanel* panel) {
    // Kept without ownership until ProcessPurchase calls it, so the window has to live until the
    // store answers.
    _lastPanel = panel;
    if (!IsInitialized()) {
        Log::Info("BuyProductID FAIL. Not initialized.");
        if (_gameController) _gameController->HideLoadingScreen();
        return;
    }
    // Shown before the purchase starts; ProcessPurchase or OnPurchaseFailed hides it when the
    // store answers, and the refusal below hides it too.
    if (_gameController) _gameController->ShowLoadingScreen();
    const StoreProduct* product = Handles().controller->WithId(productId);
    if (product && product->availableToPurchase) {
        Log::Info("Purchasing product asychronously: '" + product->id + "'");
        Handles().controller->InitiatePurchase(product->id);
        return;
    }
    Log::Info(product ? "Product availableToPurchase: False" : "Product was null");
    Log::Info("BuyProductID: FAIL. Not purchasing product " + productId +
              ", either is not found or is not available for purchase");
    if (_gameController) _gameController->HideLoadingScreen();
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const StoreProduct& product) {
    Log::Info("ProcessValidPurchase: " + PanelText(_lastPanel));
    if (_lastPanel) {
        _lastPanel->GiveIAP(product);
        _lastPanel->SendAnalytic(product);
        _lastPanel->ShowFeedBack(product);
    }
    // Stands outside the window test, so a no-ads product is granted even when no window asked for
    // it.
    GrantNoAds(&product, true);
    if (_gameController && _gameController->HasPlayerRecord()) _gameController->SetFirstPurchase();
    OnIAPComplete.Raise(product);
    if (_gameController && _gameController->IsBackendLoggedIn()) {
        PurchaseRecord record = PurchaseRecord::FromProduct(product);
        _gameController->RefreshBackendInventory();
        OnPurchaseRecorded.Raise(record);
    }
    if (_gameController) _gameController->HideLoadingScreen();
    return PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    std::string reasonName(PurchaseFailureReasonName(reason));
    if (ShopAnalytics* analytics = ShopAnalytics::Get()) analytics->LogPurchaseFailed(product.id, reasonName);
    Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
              "', PurchaseFailureReason: " + reasonName);
    if (_gameController) _gameController->HideLoadingScreen();
}

std::string IAPManager::GetLocalizedPriceString(std::string_view id) const {
    if (!Handles().controller || !Handles().extensions) return "-";
    const StoreProduct* product = Handles().controller->WithId(id);
    return product ? product->localizedPriceString : "-";
}

double IAPManager::GetLocalizedPrice(std::string_view id) const {
    if (!Handles().controller || !Handles().extensions) return 0;
    const StoreProduct* product = Handles().controller->WithId(id);
    return product ? product->localizedPrice : 0;
}

std::string IAPManager::GetCurrencyISO() {
    // The first product speaks for the whole catalogue; USD stands in while the store is not set
    // up or lists nothing.
    if (!Handles().controller || !Handles().extensions || Handles().controller->Products().empty()) return "USD";
    return Handles().controller->Products().front().isoCurrencyCode;
}

bool IAPManager::IsNoAdsProduct(std::string_view productId) {
    if (productId.empty() || !_gameController) return false;
    // Filled on the first question and kept in lower case, so Pack_NoAds and pack_noads match.
    // OnPlayerDataReady drops it, and the next question reads the host's list anew.
    if (!_noAdsProductIds) {
        _noAdsProductIds.emplace();
        for (const std::string& id : _gameController->NoAdsProductIds()) _noAdsProductIds->insert(Lower(id));
    }
    return _noAdsProductIds->contains(Lower(productId));
}

void IAPManager::GrantNoAds(const StoreProduct* product, bool saveCloud) {
    if (!product || !_gameController || !_gameController->HasPlayerRecord()) return;
    // Either identifier may be the one listed, as a product's store identifier can differ from its
    // catalogue one.
    if (IsNoAdsProduct(product->id) || IsNoAdsProduct(product->storeSpecificId)) {
        _gameController->GrantNoAdsInterstitial(saveCloud);
    }
}

bool IAPManager::HasSubscriptionReceipt() {
    if (!IsInitialized()) return false;
    for (const StoreProduct& product : Handles().controller->Products()) {
        if (product.type == ProductType::Subscription && product.hasReceipt) return true;
    }
    return false;
}

// Called both when the store is set up and when the player data arrives, and does nothing until
// both are there. If the store is first, the call from OnInitialized finds no player record and
// returns, and the one from OnPlayerDataReady does the granting; in the other order it is the
// reverse.
void IAPManager::GrantNoAdsFromReceipts() {
    if (!IsInitialized() || !_gameController || !_gameController->HasPlayerRecord()) return;
    for (const StoreProduct& product : Handles().controller->Products()) {
        if (product.hasReceipt) GrantNoAds(&product, true);
    }
}

void IAPManager::OnPlayerDataReady() {
    _noAdsProductIds.reset();
    GrantNoAdsFromReceipts();
}
