// The shop window.
#include "shop/store/shop_ui_controller.h"

engine::StaticEvent<> ShopUIController::OnStoreWindowOpen;
