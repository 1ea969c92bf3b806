#pragma once
// The mobile attribution service: an instance for the game's key, connect, opt in, transactions and named
// events. The desktop stand-in gives an instance for any key and only records what it was told (receipts
// and signatures are kept in memory, never logged).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AttributionTransaction {
    std::string productId;
    std::string currencyCode;
    int quantity = 0;
    double unitPrice = 0;
    std::optional<std::string> transactionId;
    std::string receipt;
    std::optional<std::string> signature;
};

class AttributionHandle {
public:
    virtual ~AttributionHandle() = default;
    virtual void Connect() = 0;
    virtual void OptIn() = 0;
    virtual void Transaction(const AttributionTransaction& transaction) = 0;
    virtual void SendEvent(std::string_view name) = 0;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    // The instance for the key; null when the service gives none. May throw on a broken service.
    virtual AttributionHandle* GetInstance(std::string_view key) = 0;
};

class LocalAttributionService : public AttributionService {
public:
    class Recorder : public AttributionHandle {
    public:
        void Connect() override { ++connects; }
        void OptIn() override { ++optIns; }
        void Transaction(const AttributionTransaction& transaction) override { transactions.push_back(transaction); }
        void SendEvent(std::string_view name) override { events.emplace_back(name); }

        int connects = 0;
        int optIns = 0;
        std::vector<AttributionTransaction> transactions;
        std::vector<std::string> events;
    };

    AttributionHandle* GetInstance(std::string_view key) override;
    Recorder* Instance() { return recorder.get(); }

private:
    std::unique_ptr<Recorder> recorder;
};
