#pragma once
// The store's purchasing service as the purchase manager sees it: set-up with the catalogue, the store's
// products with prices and receipts, purchases by product, and the four answers to a listener. The desktop
// stand-in knows the catalogue ids and answers from "store.json" in the data directory (prices, products
// not on sale, how each purchase ends, owned products); without that file every product is on sale at 0.99
// USD and every purchase completes. No money and no network are involved.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct StoreProduct {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    bool hasReceipt = false;
    std::string receipt;
    std::string localizedPriceString;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
};

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
enum class PurchaseProcessingResult { Complete, Pending };

std::string_view InitializationFailureReasonName(InitializationFailureReason reason);
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

class StoreService;

// The store's four callbacks, in slot order.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreService& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, std::string_view message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;

    // Answers the listener later (on the main thread) with set-up finished or failed.
    virtual void Initialize(const std::vector<ProductDefinition>& products, StoreListener& listener) = 0;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    // Answers the listener later with a completed or failed purchase.
    virtual void InitiatePurchase(const std::string& productId) = 0;

    // The first product with exactly this identifier; null when none.
    const StoreProduct* WithId(std::string_view id) const;
};

class LocalStoreService : public StoreService {
public:
    explicit LocalStoreService(std::filesystem::path file = DefaultFile());
    ~LocalStoreService() override;

    void Initialize(const std::vector<ProductDefinition>& products, StoreListener& listener) override;
    const std::vector<StoreProduct>& Products() const override { return products; }
    void InitiatePurchase(const std::string& productId) override;

    // "store.json" in the data directory.
    static std::filesystem::path DefaultFile();

private:
    struct Settings;
    static bool ReadSettings(std::string_view text, Settings& settings);
    void Deliver(std::function<void()> answer);
    void RememberOwned(const std::string& id);
    std::string ReceiptFor(const StoreProduct& product);

    std::filesystem::path file;
    std::unique_ptr<Settings> settings;
    std::vector<StoreProduct> products;
    StoreListener* listener = nullptr;
    int transactions = 0;
    std::shared_ptr<LocalStoreService*> self;
};
