#pragma once
// Where a screen sends a player who is short of gems or taps the gem store button, until the shop's windows are
// part of the game: a window that says so. It follows the currency bar's store button (and, unless its screen
// routes it, the record's insufficient-gems event) while its screen lives.

#include <string>

#include "data/content/buy_source.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {
class Node;
}

class GemShopStandIn : public engine::Component {
public:
    engine::Node* window = nullptr;
    // On a map the stand-in answers the record's insufficient-gems event itself; a level routes it here.
    bool followInsufficientGems = true;

    // Shows the window for that reason.
    void Open(BUY_SOURCE source);
    void Open(const std::string& reason);
    void Close();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::SubscriptionSet listeners;
};
