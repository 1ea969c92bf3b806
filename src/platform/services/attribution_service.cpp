// The desktop attribution: a recorder.
#include "platform/services/attribution_service.h"

AttributionHandle* LocalAttributionService::GetInstance(std::string_view) {
    if (!recorder) recorder = std::make_unique<Recorder>();
    return recorder.get();
}
