// The desktop store: a catalogue of its own and answers from a local file.
#include "platform/services/store_service.h"

#include <algorithm>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"

namespace {

// Acts out a store's purchase flow from a JSON settings file. Initialize loads the settings,
// builds the product list and reports to the listener; InitiatePurchase then looks up how the
// purchase is meant to end and reports a purchase or a failure. Both reports go through Deliver,
// which posts them to the engine or runs them on the spot. Initialize has to come first, because a
// purchase needs its listener and its product list. Lasting purchases are added to the owned list
// in memory and in the file, from which a later Initialize gives them their receipts again.
constexpr size_t kMaxFileBytes = 1 << 20;

// Two decimals, with the sign in front for USD only: 0.99 in USD gives "$0.99", 2.5 in EUR gives
// "2.50 EUR". The buffer size passed to snprintf cuts an enormous price short instead of
// overrunning.
std::string PriceText(double price, const std::string& currency) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", price);
    if (currency == "USD") return std::string("$") + buffer;
    return std::string(buffer) + " " + currency;
}

}  // namespace

std::string_view InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "PurchasingUnavailable";
}

// These names are also the vocabulary of the settings file: InitiatePurchase compares them with
// the configured answer, so changing a string here changes which answers are recognised.
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

// The pointer leads into the list behind Products(), so it must not be kept across a rebuild of
// that list, such as LocalStoreService::Initialize does.
const StoreProduct* StoreService::WithId(std::string_view id) const {
    for (const StoreProduct& p : Products()) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// The values the file can set, with the defaults that hold without it. Prices and answers are
// keyed by product id. The damaged flag marks a file that was read but not understood, and keeps
// RememberOwned from writing to it.
struct LocalStoreService::Settings {
    std::string currency = "USD";
    std::map<std::string, double> prices;
    std::vector<std::string> unavailable;
    std::map<std::string, std::string> answers;
    std::vector<std::string> owned;
    bool damaged = false;
};

// Keys of the wrong kind are skipped; only text that is not a JSON object is refused.
bool LocalStoreService::ReadSettings(std::string_view text, Settings& settings) {
    JsonParseResult doc = ParseJson(text);
    if (!doc.Ok() || !doc.Value().is_object()) return false;
    const nlohmann::json& v = doc.Value();
    if (auto c = v.find("currency"); c != v.end() && c->is_string()) settings.currency = c->get<std::string>();
    auto readList = [&](const char* key, std::vector<std::string>& out) {
        auto list = v.find(key);
        if (list == v.end() || !list->is_array()) return;
        for (const auto& item : *list) {
            if (item.is_string()) out.push_back(item.get<std::string>());
        }
    };
    readList("unavailable", settings.unavailable);
    readList("owned", settings.owned);
    if (auto prices = v.find("prices"); prices != v.end() && prices->is_object()) {
        for (auto& [id, price] : prices->items()) {
            // Zero is a valid price; a negative one is skipped, so that product falls back to the
            // default price in Initialize.
            if (price.is_number() && price.get<double>() >= 0) settings.prices[id] = price.get<double>();
        }
    }
    if (auto answers = v.find("answers"); answers != v.end() && answers->is_object()) {
        for (auto& [id, answer] : answers->items()) {
            if (answer.is_string()) settings.answers[id] = answer.get<std::string>();
        }
    }
    return true;
}

// The self handle is shared only with the weak copies taken in Deliver, so it expires together
// with this object and tells posted answers that the service is gone.
LocalStoreService::LocalStoreService(std::filesystem::path file)
    : file(std::move(file)), settings(std::make_unique<Settings>()), self(std::make_shared<LocalStoreService*>(this)) {}

// Defined here, where Settings is a complete type, because the unique_ptr to it cannot be
// destroyed with only the header's forward declaration.
LocalStoreService::~LocalStoreService() = default;

std::filesystem::path LocalStoreService::DefaultFile() {
    return DataDirectory::File("store.json");
}

void LocalStoreService::Deliver(std::function<void()> answer) {
    // The store answers on a later frame; at once when no engine runs.
    if (!engine::Engine::Exists()) {
        // On this path the listener is called before Initialize or InitiatePurchase returns, so
        // callers must have their own state ready before the call.
        answer();
        return;
    }
    // The posted answers capture the bare service pointer. Checking the weak handle first drops an
    // answer whose service was destroyed while it waited in the queue.
    std::weak_ptr<LocalStoreService*> weak = self;
    engine::Engine::Current().Post([weak, answer = std::move(answer)] {
        if (weak.lock()) answer();
    });
}

void LocalStoreService::Initialize(const std::vector<ProductDefinition>& definitions, StoreListener& storeListener) {
    // Kept as a bare pointer and not owned: the listener must outlive the answers still to come.
    listener = &storeListener;
    *settings = Settings{};
    AtomicFile::ReadResult read = AtomicFile::Read(file, kMaxFileBytes);
    if (read.status == AtomicFile::ReadStatus::Ok) {
        if (!ReadSettings(read.content, *settings)) {
            Log::Warning("Desktop store file " + file.string() + " is not a store document; using the defaults.");
            *settings = Settings{};
            // Set after the settings are put back to defaults, since that assignment clears the
            // flag as well.
            settings->damaged = true;
        }
    } else if (read.status != AtomicFile::ReadStatus::Missing) {
        Log::Warning("Desktop store file could not be read: " + read.error);
    }

    products.clear();
    for (const ProductDefinition& d : definitions) {
        // Definitions without an id are left out; if none remain, the listener hears
        // NoProductsAvailable.
        if (d.id.empty()) continue;
        StoreProduct p;
        p.id = d.id;
        p.storeSpecificId = d.id;
        p.type = d.type;
        p.availableToPurchase =
            std::find(settings->unavailable.begin(), settings->unavailable.end(), d.id) == settings->unavailable.end();
        auto price = settings->prices.find(d.id);
        p.localizedPrice = price == settings->prices.end() ? 0.99 : price->second;
        p.isoCurrencyCode = settings->currency;
        p.localizedPriceString = PriceText(p.localizedPrice, settings->currency);
        products.push_back(std::move(p));
    }
    // The file stores only the ids of owned products, so their receipts are made anew here, each
    // taking the next transaction number.
    for (StoreProduct& p : products) {
        if (std::find(settings->owned.begin(), settings->owned.end(), p.id) != settings->owned.end()) {
            p.hasReceipt = true;
            p.receipt = ReceiptFor(p);
        }
    }
    Deliver([this] {
        if (products.empty()) {
            listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "No products in catalogue");
        } else {
            listener->OnInitialized(*this);
        }
    });
}

// The receipt is JSON text nested in JSON text: "Payload" is a string holding an object whose
// "json" is again a string, so a reader parses three times to reach the purchase token. The
// counter is raised first and is not reset by Initialize: if the third receipt of this object is
// for "gems", its token is "desktop-gems-3".
std::string LocalStoreService::ReceiptFor(const StoreProduct& product) {
    ++transactions;
    std::string token = "desktop-" + product.id + "-" + std::to_string(transactions);
    nlohmann::json purchaseData = {{"productId", product.id}, {"purchaseToken", token}};
    nlohmann::json payload = {{"json", WriteJson(purchaseData)}, {"signature", ""}};
    nlohmann::json receipt = {{"Store", "DesktopStore"}, {"TransactionID", token}, {"Payload", WriteJson(payload)}};
    return WriteJson(receipt);
}

void LocalStoreService::RememberOwned(const std::string& id) {
    // An id already listed returns before the file is touched, so buying an owned product again
    // writes nothing.
    if (std::find(settings->owned.begin(), settings->owned.end(), id) != settings->owned.end()) return;
    settings->owned.push_back(id);
    if (settings->damaged) return;  // never overwrite a file the developer is still editing
    // Starting from an empty object lets the first lasting purchase write a file where there was
    // none. An existing file is read again instead of rebuilt from settings, which keeps its other
    // keys and edits made since Initialize; only "owned" is replaced.
    JsonParseResult doc = ParseJson("{}");
    AtomicFile::ReadResult read = AtomicFile::Read(file, kMaxFileBytes);
    if (read.status == AtomicFile::ReadStatus::Ok) doc = ParseJson(read.content);
    // A file that stopped being a JSON object since Initialize is left as it is; the purchase is
    // then remembered in memory only.
    if (!doc.Ok() || !doc.Value().is_object()) return;
    doc.Value()["owned"] = settings->owned;
    AtomicFile::Write(file, WriteJson(doc.Value(), 2));
}

void LocalStoreService::InitiatePurchase(const std::string& productId) {
    auto it = std::find_if(products.begin(), products.end(), [&](const StoreProduct& p) { return p.id == productId; });
    // An unknown id, or a call before Initialize, ends here with no answer to the listener.
    if (it == products.end() || !listener) return;
    std::string answer = "complete";
    // The answer is picked now and captured by value, so settings loaded before delivery do not
    // change how this purchase ends.
    if (auto a = settings->answers.find(productId); a != settings->answers.end()) answer = a->second;
    std::string id = productId;
    Deliver([this, id, answer] {
        // Looked up again by id, because another Initialize may have rebuilt the list since the
        // request and left the earlier iterator dangling.
        auto product =
            std::find_if(products.begin(), products.end(), [&](const StoreProduct& p) { return p.id == id; });
        if (product == products.end()) return;
        if (answer == "complete") {
            StoreProduct& p = *product;
            p.receipt = ReceiptFor(p);
            // A consumable is not marked as owned, neither in the list nor in the file, so it can
            // be bought over and over.
            if (p.type != ProductType::Consumable) {
                p.hasReceipt = true;
                RememberOwned(p.id);
            }
            // The listener gets a copy with hasReceipt set, which shows a receipt for a consumable
            // too without marking the list entry. The copy also stays valid if the listener causes
            // the list to be rebuilt.
            StoreProduct delivered = p;
            delivered.hasReceipt = true;
            listener->ProcessPurchase(delivered);
            return;
        }
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
        // Relies on the enumerators running from 0 without gaps and Unknown being the last.
        // "UserCancelled" matches at 4; text that matches no name leaves the reason at Unknown.
        for (int r = 0; r <= static_cast<int>(PurchaseFailureReason::Unknown); ++r) {
            if (PurchaseFailureReasonName(static_cast<PurchaseFailureReason>(r)) == answer) {
                reason = static_cast<PurchaseFailureReason>(r);
            }
        }
        listener->OnPurchaseFailed(*product, reason);
    });
}
