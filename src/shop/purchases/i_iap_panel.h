#pragma once
// Every window that sells a product: after the store completes the purchase, the purchase manager hands the
// product back to the window that asked for it, which grants it, reports it and shows it.

struct StoreProduct;

class IIAPPanel {
public:
    virtual ~IIAPPanel() = default;

    // Shows the player what was bought (as a rule the reward popup); called third.
    virtual void ShowFeedBack(const StoreProduct& product) = 0;
    // Writes what was bought into the player record; called first.
    virtual void GiveIAP(const StoreProduct& product) = 0;
    // Reports the purchase to analytics; called second.
    virtual void SendAnalytic(const StoreProduct& product) = 0;
};
