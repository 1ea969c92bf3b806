#pragma once
// What the shop asks of analytics: a remote tuning value and the report of a refused purchase. Analytics sits above
// the shop, so it installs itself here when it wakes; without it the fallback answers and nothing is reported.

#include <cstdint>
#include <string_view>

class ShopAnalytics {
public:
    virtual ~ShopAnalytics() = default;

    // A remote tuning value while analytics is ready, else the fallback.
    virtual int64_t GetRemoteLong(std::string_view key, int64_t fallback) const = 0;
    // Reports a purchase the store refused.
    virtual void LogPurchaseFailed(std::string_view productId, std::string_view reason) = 0;

    // The installed analytics (not owned; cleared by the reset registry), or null.
    static void Set(ShopAnalytics* analytics);
    static void ClearIf(const ShopAnalytics* analytics);
    static ShopAnalytics* Get();
};
