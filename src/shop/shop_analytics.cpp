// The slot analytics installs itself in.
#include "shop/shop_analytics.h"

#include "platform/engine/event.h"

namespace {
// Keeps the one installed analytics pointer in a function-local static, built on first use, which
// Set, ClearIf and Get all go through.
engine::InstanceSlot<ShopAnalytics>& Slot() {
    static engine::InstanceSlot<ShopAnalytics> slot;
    return slot;
}
}  // namespace

void ShopAnalytics::Set(ShopAnalytics* analytics) {
    Slot().Set(analytics);
}

void ShopAnalytics::ClearIf(const ShopAnalytics* analytics) {
    Slot().ClearIf(analytics);
}

ShopAnalytics* ShopAnalytics::Get() {
    return Slot().Get();
}
