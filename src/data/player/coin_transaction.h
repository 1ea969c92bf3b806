#pragma once
// The result of a coin payment: whether it went through, and the coins and gems it cost.

class CoinTransaction {
public:
    // The failed transaction: nothing spent (-1, -1).
    CoinTransaction() = default;
    CoinTransaction(bool success, int coinSpent, int gemSpent)
        : success(success), coinSpent(coinSpent), gemSpent(gemSpent) {}

    bool Success() const { return success; }
    int CoinSpent() const { return coinSpent; }
    int GemSpent() const { return gemSpent; }

private:
    bool success = false;
    int coinSpent = -1;
    int gemSpent = -1;
};
