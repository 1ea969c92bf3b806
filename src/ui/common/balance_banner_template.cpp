// The gem balance banner's template.
#include "ui/common/balance_banner_template.h"

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/common/balance_banner.h"
#include "ui/common/interface_kit.h"

// Builds the banner's nodes and wires them: the amount text becomes the component's gemsAmount,
// and the plus button calls its OpenShop. The tree stays inactive until OpenBalanceBanner
// activates it.
BalanceBanner* BuildBalanceBanner(engine::Node* parent, engine::Vec2 at) {
    using namespace InterfaceKit;
    engine::Node* node = parent->AddChild("BalanceBanner");
    Place(node, {0.5f, 0.5f}, at, {230, 62});
    node->AddComponent<engine::Image>()->sprite = "UI/Bar/Currency";
    auto* banner = node->AddComponent<BalanceBanner>();
    // Across the 230 wide back the gem spans -114 to -58, the number -55 to 55 and the plus 64 to
    // 112, so widening one needs the others moved.
    AddPicture(node, "Gem", "UI/Icon/Gem", {-86, 0}, {56, 56});
    engine::Node* amount = node->AddChild("Amount");
    Place(amount, {0.5f, 0.5f}, {0, 0}, {110, 52});
    banner->gemsAmount = AddText(amount, 30, engine::TextAnchor::MiddleCenter);
    engine::Node* shop = node->AddChild("ShopButton");
    Place(shop, {0.5f, 0.5f}, {88, 0}, {48, 48});
    shop->AddComponent<engine::Image>()->sprite = "UI/Icon/Plus";
    auto* button = shop->AddComponent<engine::Button>();
    shop->AddComponent<ClickAction>(*button, [banner] { banner->OpenShop(); });
    node->SetActive(false);
    return banner;
}
