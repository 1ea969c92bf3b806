// Holds the root controller's first-session answer.
#include "data/util/session_query.h"

#include "platform/engine/reset_registry.h"

namespace {

// A reset drops the installed function, and with it whatever it captured.
struct QueryState {
    QueryState() {
        engine::ResetRegistry::Register([this] { query = nullptr; });
    }
    std::function<std::optional<bool>()> query;
};

QueryState& State() {
    static QueryState state;
    return state;
}

}  // namespace

std::optional<bool> SessionQuery::IsFirstSession() {
    auto& q = State().query;
    // Calling an empty function would throw, so its absence is answered with nothing, which
    // callers must keep apart from false.
    if (!q) return std::nullopt;
    return q();
}

void SessionQuery::Set(std::function<std::optional<bool>()> query) {
    State().query = std::move(query);
}
