#pragma once
// The currency layer a screen puts over its own windows: the currency bar, the lives windows, the reward popup,
// the flying coins, gems and key, and the stand-in gem shop, wired to one another.

class CurrencyFeedback;
class CurrencyUI;
class GemShopStandIn;
class GlobalReward;
class RefillLifePanel;
class RefillLifeVideoPanel;

namespace engine {
class Node;
}

struct CurrencyLayer {
    engine::Node* root = nullptr;
    CurrencyUI* bar = nullptr;
    RefillLifePanel* lives = nullptr;
    RefillLifeVideoPanel* video = nullptr;
    GlobalReward* reward = nullptr;
    CurrencyFeedback* coins = nullptr;
    CurrencyFeedback* gems = nullptr;
    CurrencyFeedback* keys = nullptr;
    GemShopStandIn* shop = nullptr;
};

// Builds the layer as the last child of `screen` (a template being built or a node in a scene). `canvas` is the
// node the flying hearts travel under: the world interface on a map, none in a kitchen (the hearts are redrawn).
CurrencyLayer BuildCurrencyLayer(engine::Node* screen, engine::Node* canvas);
