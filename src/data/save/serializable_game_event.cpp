// Writing and reading the game event's stored form.
#include "data/save/serializable_game_event.h"

#include "data/player/game_event.h"
#include "data/save/stored_form_fields.h"
#include "data/util/vrel_utils.h"

// Builds the stored form from a live event and tells whether a form is complete enough to use. The
// header repeats NONE's value as a plain number, and this check stops the build if the two drift
// apart.
static_assert(SerializableGameEvent::kNone == static_cast<int>(GAME_EVENT::NONE));

SerializableGameEvent::SerializableGameEvent()
    : p(std::vector<int>(3, 0)), r(std::vector<SerializableGameEventReward>(3)), g(std::vector<int>(3, 0)) {}

SerializableGameEvent::SerializableGameEvent(const GameEvent& event) : t(static_cast<int>(event.Type())) {
    // The optional fields stay absent here, and NothingIsNull accepts that for this type.
    if (event.Type() == GAME_EVENT::NONE) return;
    e = SerializableDateTime(event.EndTime());
    p = event.TargetPoints();
    // Present even without rewards; NothingIsNull then refuses it as empty.
    r.emplace();
    for (const auto& reward : event.Rewards()) r->push_back(reward.Serialize());
    g = VrelUtils::BoolArrayToInt(event.GivenReward());
    c = event.Current();
    n = event.IsNew();
}

bool SerializableGameEvent::NothingIsNull() const {
    if (t == static_cast<int>(GAME_EVENT::NONE)) return true;
    return e && e->IsValidDateTime() && p && !p->empty() && r && !r->empty() && g && !g->empty();
}

COOKGAME_STORED_FORM(SerializableGameEvent)
