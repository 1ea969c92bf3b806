// The store's rating page, and its desktop stand-in.
#include "platform/services/store_review_service.h"

#include "platform/device/app_config.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

namespace {

// Keeps the one rating service in use and turns an application identifier into a link to open. The
// holder is a function-local static, so its reset hook is registered on first use, and Current
// fills an empty slot with a new local service, after a reset too.
struct ReviewState {
    ReviewState() {
        engine::ResetRegistry::Register([this] { service.reset(); });
    }
    std::shared_ptr<StoreReviewService> service;
};

ReviewState& State() {
    static ReviewState state;
    return state;
}

}  // namespace

StoreReviewService& StoreReviewService::Current() {
    ReviewState& state = State();
    // The returned reference holds until Install or a reset lets go of the service, so callers
    // should ask again rather than keep it.
    if (!state.service) state.service = std::make_shared<LocalStoreReviewService>();
    return *state.service;
}

void StoreReviewService::Install(std::shared_ptr<StoreReviewService> service) {
    State().service = std::move(service);
}

std::string LocalStoreReviewService::DetailsLink(std::string_view linkForm, std::string_view applicationId) {
    std::string link(linkForm);
    // Only the first "{0}" is replaced: "a={0}&b" with "x" gives "a=x&b".
    size_t at = link.find("{0}");
    if (at == std::string::npos) return link + std::string(applicationId);
    return link.replace(at, 3, applicationId);
}

void LocalStoreReviewService::OpenRatingPage(std::string_view applicationId) {
    // Recorded before the check, so a request with an empty identifier still shows in Requests.
    requests.emplace_back(applicationId);
    if (applicationId.empty()) {
        Log::Warning("Store rating page asked for without an application identifier: nothing opened.");
        return;
    }
    DeviceInfo::OpenURL(DetailsLink(AppConfig::GetString("storeDetailsLink", kDefaultLinkForm), applicationId));
}
