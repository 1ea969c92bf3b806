// The cross-promotion window and its store page.
#include "ui/worldmap/gifts/cross_promo_panel.h"

#include "core/game_controller.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"

// Offers the promotion window and opens a store page from it. ShouldShow and OpenWindow share the
// game controller's CrossPromoShown flag, so one showing rules out the next; without a controller
// the window is not due. The button passes storeUrl through IsStoreAddress before the device opens
// it.
bool CrossPromoPanel::ShouldShow() {
    GameController* gc = GameController::Instance.Get();
    return gc && !gc->CrossPromoShown;
}

void CrossPromoPanel::OpenWindow() {
    if (GameController* gc = GameController::Instance.Get()) gc->CrossPromoShown = true;
    Log::Info("CrossPromoPanel: shown");
    GetNode()->SetActive(true);
}

bool CrossPromoPanel::IsStoreAddress(const std::string& url) {
    for (const char* scheme : {"https://", "market://", "itms-apps://"}) {
        const std::string prefix = scheme;
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) {
            // One address, no spaces or control characters that could make it something else.
            for (unsigned char c : url) {
                // Reading the bytes as unsigned keeps those from 0x80 up out of the `<= ' '` test,
                // which negative chars would meet.
                if (c <= ' ' || c == 0x7f) return false;
            }
            return true;
        }
    }
    return false;
}

void CrossPromoPanel::OnCrossPromoBtnClick() {
    if (!IsStoreAddress(storeUrl)) {
        Log::Warning(
            "CrossPromoPanel: no store address to open (\"crossPromoStoreUrl\" must be an https or store "
            "address)");
        return;
    }
    DeviceInfo::OpenURL(storeUrl);
}

void CrossPromoPanel::ClosePanel() {
    CloseThroughCloser();
}
