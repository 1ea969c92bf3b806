// The purchase manager: store set-up, prices before and after it, one purchase handed back to its window in
// the order grant, analytics, feedback, the no-ads grants and the purchase events.
#include "shop/purchases/iap_manager.h"

#include <gtest/gtest.h>

#include "platform/device/data_directory.h"
#include "shop/purchases/i_iap_panel.h"
#include "support/engine_fixture.h"
#include "support/fake_services.h"

namespace {

// One log shared by the host, the windows and the completion event, so that the order between them
// can be compared. It outlives each test, so the fixture empties it first.
std::vector<std::string> calls;

class FakeHost : public IAPManager::Host {
public:
    std::vector<ProductDefinition> Catalogue() override { return catalogue; }
    std::vector<std::string> NoAdsProductIds() override { return noAds; }
    bool HasPlayerRecord() override { return true; }
    void SetFirstPurchase() override { calls.push_back("firstPurchase"); }
    // The two entries differ, so a grant that skips the cloud save does not pass for one that
    // makes it.
    void GrantNoAdsInterstitial(bool saveCloud) override { calls.push_back(saveCloud ? "noAds+cloud" : "noAds"); }
    // Loading screen calls are counted instead of logged, which keeps them out of the order
    // checked through the shared log.
    void ShowLoadingScreen() override { ++loadingShown; }
    void HideLoadingScreen() override { ++loadingHidden; }
    bool IsBackendLoggedIn() override { return loggedIn; }
    void RefreshBackendInventory() override { calls.push_back("inventory"); }

    std::vector<ProductDefinition> catalogue = {{"gems_small", ProductType::Consumable},
                                                {"bundle_1", ProductType::Consumable},
                                                {"noads_pack", ProductType::NonConsumable}};
    // Spelt differently from the catalogue's noads_pack on purpose: no-ads identifiers are matched
    // without regard to case.
    std::vector<std::string> noAds = {"NoAds_Pack"};
    bool loggedIn = false;
    int loadingShown = 0;
    int loadingHidden = 0;
};

// Prefixes each entry with its window's name, as in "shop.give:gems_small", so a purchase handed
// to the wrong window shows up.
class RecordingPanel : public IIAPPanel {
public:
    explicit RecordingPanel(std::string name) : name(std::move(name)) {}
    void ShowFeedBack(const StoreProduct& p) override { calls.push_back(name + ".feedback:" + p.id); }
    void GiveIAP(const StoreProduct& p) override { calls.push_back(name + ".give:" + p.id); }
    void SendAnalytic(const StoreProduct& p) override { calls.push_back(name + ".analytic:" + p.id); }
    std::string name;
};

class IAPManagerTest : public EngineTest {
protected:
    IAPManagerTest() {
        calls.clear();
        auto fake = std::make_unique<FakeStoreService>(ServiceScript::ReadyAfter(2));
        store = fake.get();
        // The false means that the manager does not start the store by itself; a test has to call
        // InitializePlugin. The store now belongs to the manager, and the plain pointer is kept
        // for scripting it.
        manager = std::make_unique<IAPManager>(&host, false, std::move(fake));
        // Both events belong to the class, not to one manager, so these handlers also hear
        // purchases made through a manager that a test builds itself.
        complete = IAPManager::OnIAPComplete.Add([](const StoreProduct& p) { calls.push_back("complete:" + p.id); });
        recorded =
            IAPManager::OnPurchaseRecorded.Add([this](const IAPManager::PurchaseRecord& r) { records.push_back(r); });
    }
    void SetUpStore() {
        manager->InitializePlugin();
        // Two frames, as many as the fake store is scripted to take.
        Frames(2);
        ASSERT_TRUE(manager->IsInitialized());
    }

    FakeHost host;
    FakeStoreService* store = nullptr;
    std::unique_ptr<IAPManager> manager;
    engine::Subscription complete;
    engine::Subscription recorded;
    std::vector<IAPManager::PurchaseRecord> records;
};

TEST_F(IAPManagerTest, BeforeTheStoreAnswersPricesAreDashesAndPurchasesFailAtOnce) {
    EXPECT_TRUE(store->registered.empty()) << "the root controller's manager waits for start-up";
    EXPECT_EQ(manager->GetAnalyticString(), "InApp");
    EXPECT_EQ(manager->GetVersion(), "5.x");
    manager->InitializePlugin();
    EXPECT_EQ(store->registered.size(), 3u);
    EXPECT_EQ(store->registered[2].id, "noads_pack");
    // The first of the two frames the store needs: the products are registered, but no answer has
    // come.
    Frames(1);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(manager->GetLocalizedPriceString("gems_small"), "-");
    EXPECT_EQ(manager->GetLocalizedPrice("gems_small"), 0);
    // The currency until the store answers; afterwards the store's own, EUR, replaces it.
    EXPECT_EQ(IAPManager::GetCurrencyISO(), "USD");

    RecordingPanel early("early");
    // The refusal hides the loading screen, since the window may have it up already, and nothing
    // reaches the store.
    manager->BuyProductID("gems_small", &early);
    EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
    EXPECT_EQ(host.loadingHidden, 1);
    EXPECT_TRUE(store->purchases.empty());

    Frames(1);
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(log.Contains("OnInitialized: PASS"));
    EXPECT_EQ(manager->GetLocalizedPriceString("gems_small"), "$1.99");
    // Prices are looked up by the exact identifier, unlike the no-ads check, which ignores case.
    EXPECT_EQ(manager->GetLocalizedPriceString("Gems_Small"), "-");
    EXPECT_DOUBLE_EQ(manager->GetLocalizedPrice("bundle_1"), 1.99);
    EXPECT_EQ(IAPManager::GetCurrencyISO(), "EUR");

    // A purchase the store delivers later goes to the window remembered by the refused request.
    store->Complete("bundle_1");
    EXPECT_EQ(calls.front(), "early.give:bundle_1");
}

// The goods are granted first, so the later steps report and show something the player already
// has. The no-ads grant and the first-purchase mark follow the window's three steps, and listeners
// of the completion event come last, when all of it is in place.
TEST_F(IAPManagerTest, ACompletedPurchaseIsGrantedReportedShownThenAnnounced) {
    SetUpStore();
    RecordingPanel shop("shop");
    manager->BuyProductID("noads_pack", &shop);
    EXPECT_EQ(store->purchases, std::vector<std::string>{"noads_pack"});
    EXPECT_EQ(host.loadingShown, 1);
    EXPECT_TRUE(log.Contains("Purchasing product asychronously: 'noads_pack'"));

    calls.clear();
    // The fake store holds the purchase open until it is told to complete it. The loading screen,
    // shown by the request, is hidden once by the completion.
    store->Complete("noads_pack");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"shop.give:noads_pack", "shop.analytic:noads_pack", "shop.feedback:noads_pack",
                                        "noAds+cloud", "firstPurchase", "complete:noads_pack"}));
    EXPECT_TRUE(records.empty()) << "not logged in to the backend";
    EXPECT_EQ(host.loadingHidden, 1);
}

TEST_F(IAPManagerTest, WhileLoggedInTheStoreReceiptBecomesAPurchaseRecord) {
    // Set before the store is set up, so that its products carry this receipt and price.
    store->describe = [](StoreProduct& p) {
        // The receipt is JSON wrapped in strings: Payload is a string holding an object, and that
        // object's json is again a string holding the purchase data. The record must unwrap both
        // layers to reach purchaseToken, tok-1.
        p.receipt =
            R"({"Store":"GooglePlay","Payload":"{\"json\":\"{\\\"purchaseToken\\\":\\\"tok-1\\\"}\",\"signature\":\"sig\"}"})";
        p.localizedPrice = 4.99;
    };
    SetUpStore();
    host.loggedIn = true;
    // No window asked for this purchase: one that the store delivers by itself is recorded as
    // well.
    store->Complete("gems_small");
    ASSERT_EQ(records.size(), 1u);
    const IAPManager::PurchaseRecord& r = records[0];
    EXPECT_EQ(r.Store(), IAPManager::PurchaseStore::Android);
    EXPECT_EQ(r.ProductId(), "gems_small");
    EXPECT_EQ(r.CurrencyCode(), "EUR");
    EXPECT_EQ(r.Quantity(), 1);
    EXPECT_DOUBLE_EQ(r.UnitPrice(), 4.99);
    // The record keeps the inner purchase data alone, without the store's wrapping; the signature
    // stands beside it and the token doubles as the transaction id.
    EXPECT_EQ(r.Receipt(), R"({"purchaseToken":"tok-1"})");
    EXPECT_EQ(r.Signature(), "sig");
    EXPECT_EQ(r.TransactionId(), "tok-1");
    // The backend's inventory is refreshed once for the purchase.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "inventory"), 1);
}

TEST_F(IAPManagerTest, ReceiptsWithoutPurchaseDataGiveNoTransaction) {
    // Each receipt breaks off at a different layer: no text, text that is no JSON, a payload
    // without json, and a json that is empty. All must give an empty receipt and no transaction
    // instead of an error or the raw text.
    const char* receipts[] = {"", "not json", R"({"Payload":"{}"})", R"({"Payload":"{\"json\":\"\"}"})"};
    for (const char* receipt : receipts) {
        StoreProduct p;
        p.id = "x";
        p.receipt = receipt;
        IAPManager::PurchaseRecord r = IAPManager::PurchaseRecord::FromProduct(p);
        EXPECT_FALSE(r.TransactionId().has_value()) << receipt;
        EXPECT_EQ(r.Receipt(), "") << receipt;
    }
}

// A product the store knows but cannot sell and one it does not know are told apart in the log.
// Both refusals hide the loading screen, hence the count of 2, and neither reaches the store.
TEST_F(IAPManagerTest, ProductsTheStoreCannotSellAreRefusedWithTheirReason) {
    store->describe = [](StoreProduct& p) { p.availableToPurchase = p.id != "bundle_1"; };
    SetUpStore();
    RecordingPanel shop("shop");
    manager->BuyProductID("bundle_1", &shop);
    EXPECT_TRUE(log.Contains("Product availableToPurchase: False"));
    manager->BuyProductID("unknown", &shop);
    EXPECT_TRUE(log.Contains("Product was null"));
    EXPECT_TRUE(log.Contains(
        "BuyProductID: FAIL. Not purchasing product unknown, either is not found or is not available for purchase"));
    EXPECT_EQ(host.loadingHidden, 2);
    EXPECT_TRUE(store->purchases.empty());

    // A failure reported by the store itself is logged with its reason, and nothing is granted,
    // shown or announced.
    store->Fail("gems_small", PurchaseFailureReason::UserCancelled);
    EXPECT_TRUE(log.Contains("OnPurchaseFailed: FAIL. Product: 'gems_small', PurchaseFailureReason: UserCancelled"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(IAPManagerTest, NoAdsComesFromListedIdentifiersAndFromReceiptsWhenTheRecordIsReplaced) {
    // Asked before the store is set up: the answer comes from the host's list alone. An empty
    // identifier is never a no-ads product.
    EXPECT_FALSE(manager->IsNoAdsProduct(""));
    EXPECT_TRUE(manager->IsNoAdsProduct("noads_pack"));
    EXPECT_FALSE(manager->IsNoAdsProduct("gems_small"));

    // Only noads_pack has a receipt, the sign that it was bought earlier. Being listed as well, it
    // is granted again without a new purchase.
    store->describe = [](StoreProduct& p) { p.hasReceipt = p.id == "noads_pack"; };
    SetUpStore();
    EXPECT_EQ(calls, std::vector<std::string>{"noAds+cloud"}) << "granted from the receipt at set-up";
    calls.clear();
    // Now the listed product has no receipt and the one with a receipt is not listed. A grant
    // needs both, so replacing the record gives none.
    host.noAds = {"gems_small"};
    manager->OnPlayerDataReady();
    EXPECT_TRUE(calls.empty()) << "the list is read again: the receipt's product is no longer listed";
    EXPECT_TRUE(manager->IsNoAdsProduct("GEMS_SMALL"));
}

TEST_F(IAPManagerTest, AStoreThatFailsItsSetUpLeavesTheManagerUninitialised) {
    auto failing = std::make_unique<FakeStoreService>(ServiceScript::Failing(1));
    // The true makes the manager start the store on construction, so one frame is enough for the
    // failure to arrive without a call to InitializePlugin.
    IAPManager broken(&host, true, std::move(failing));
    Frames(1);
    EXPECT_FALSE(broken.IsInitialized());
    EXPECT_TRUE(log.Contains("OnInitializeFailed InitializationFailureReason: AppNotKnown - Message: unknown app"));
}

TEST_F(IAPManagerTest, TheDesktopStoreCompletesAPurchaseOneFrameLaterWithAReceipt) {
    // Declared before the manager, so the override is in place when the store is made and is
    // lifted only after the manager is gone.
    DataDirectory::ScopedOverride dir;
    IAPManager desktop(&host, false, std::make_unique<LocalStoreService>());
    desktop.InitializePlugin();
    Frames(1);
    ASSERT_TRUE(desktop.IsInitialized());
    EXPECT_EQ(desktop.GetLocalizedPriceString("gems_small"), "$0.99");
    host.loggedIn = true;
    RecordingPanel shop("shop");
    desktop.BuyProductID("gems_small", &shop);
    // The purchase must not complete inside the request itself; the window hears of it a frame
    // later, as with a store that takes time.
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls.front(), "shop.give:gems_small");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].TransactionId().has_value());
}

}  // namespace
