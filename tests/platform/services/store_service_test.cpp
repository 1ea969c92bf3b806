// The desktop store: default answers without a file, and what "store.json" in the data directory changes.
#include "platform/services/store_service.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/data_directory.h"
#include "platform/device/log.h"

namespace {

// Records what LocalStoreService reports to its listener as short strings in order, so that a test
// can compare whole sequences. The store calls back inside Initialize and InitiatePurchase, and
// the tests look at the list right after the call. With no file every product sells at a default
// price, while "store.json" changes prices, availability, purchase answers and ownership, and also
// receives what is bought. A listener has to outlive the stores it is given to.
class Listener : public StoreListener {
public:
    void OnInitialized(StoreService&) override { events.push_back("initialized"); }
    void OnInitializeFailed(InitializationFailureReason r, std::string_view) override {
        events.push_back("failed:" + std::string(InitializationFailureReasonName(r)));
    }
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& p) override {
        events.push_back("bought:" + p.id);
        lastReceipt = p.receipt;
        return PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const StoreProduct& p, PurchaseFailureReason r) override {
        events.push_back("refused:" + p.id + ":" + std::string(PurchaseFailureReasonName(r)));
    }
    std::vector<std::string> events;
    std::string lastReceipt;
};

// One product of each kind. The difference matters for ownership: the test with a file expects the
// non-consumable to stay owned after it is bought.
const std::vector<ProductDefinition> kCatalogue = {
    {"gems", ProductType::Consumable}, {"noads", ProductType::NonConsumable}, {"vip", ProductType::Subscription}};

TEST(LocalStoreServiceTest, WithoutAFileEveryProductSellsAtTheDefaultPrice) {
    DataDirectory::ScopedOverride dir;
    LocalStoreService store;
    Listener listener;
    store.Initialize(kCatalogue, listener);
    EXPECT_EQ(listener.events, std::vector<std::string>{"initialized"});
    ASSERT_EQ(store.Products().size(), 3u);
    EXPECT_EQ(store.WithId("gems")->localizedPriceString, "$0.99");
    EXPECT_TRUE(store.WithId("noads")->availableToPurchase);
    EXPECT_FALSE(store.WithId("noads")->hasReceipt);
    store.InitiatePurchase("gems");
    EXPECT_EQ(listener.events.back(), "bought:gems");
    EXPECT_NE(listener.lastReceipt.find("purchaseToken"), std::string::npos);

    // An empty catalogue is reported as a failed initialisation, through a separate listener so
    // that the events above do not mix in.
    Listener none;
    LocalStoreService empty;
    empty.Initialize({}, none);
    EXPECT_EQ(none.events, std::vector<std::string>{"failed:NoProductsAvailable"});
}

TEST(LocalStoreServiceTest, TheFileSetsPricesAnswersAndOwnedProductsAndRemembersNewOnes) {
    DataDirectory::ScopedOverride dir;
    // The price of "bad" is text and not a number, and it must not spoil the rest of the file.
    // "vip" is both unavailable and owned, which shows that the two are independent.
    std::ofstream(LocalStoreService::DefaultFile()) << R"({"currency": "EUR", "prices": {"gems": 4.5, "bad": "x"},
        "unavailable": ["vip"], "answers": {"gems": "PaymentDeclined"}, "owned": ["vip"]})";
    Listener listener;
    {
        LocalStoreService store;
        store.Initialize(kCatalogue, listener);
        // The price 4.5 is written with two decimals and the currency code after it, unlike the
        // default "$0.99".
        EXPECT_EQ(store.WithId("gems")->localizedPriceString, "4.50 EUR");
        EXPECT_FALSE(store.WithId("vip")->availableToPurchase);
        EXPECT_TRUE(store.WithId("vip")->hasReceipt);
        store.InitiatePurchase("gems");
        EXPECT_EQ(listener.events.back(), "refused:gems:PaymentDeclined");
        // The file gives no answer for this product, so the purchase goes through.
        store.InitiatePurchase("noads");
        EXPECT_EQ(listener.events.back(), "bought:noads");
    }
    // Reads the file again in a new object. "noads" was not among the owned products at first, so
    // its receipt can only come from the purchase above.
    LocalStoreService again;
    again.Initialize(kCatalogue, listener);
    EXPECT_TRUE(again.WithId("noads")->hasReceipt) << "a bought non-consumable stays owned";
    EXPECT_FALSE(again.WithId("gems")->hasReceipt);
}

// The store warns, falls back to its defaults and still sells.
TEST(LocalStoreServiceTest, ADamagedFileIsLoggedAndLeftAlone) {
    DataDirectory::ScopedOverride dir;
    std::ofstream(LocalStoreService::DefaultFile()) << "[1, 2";
    LogCapture log;
    Listener listener;
    LocalStoreService store;
    store.Initialize(kCatalogue, listener);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Desktop store file"));
    // Buying a non-consumable is what would normally be remembered in the file, so this is the
    // step that could overwrite the damaged text.
    store.InitiatePurchase("noads");
    EXPECT_EQ(listener.events.back(), "bought:noads");
    std::ifstream in(LocalStoreService::DefaultFile());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[1, 2");
}

}  // namespace
