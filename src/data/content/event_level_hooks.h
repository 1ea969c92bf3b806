#pragma once
// The event part of a level (`EventLevel`) comes with the event content. Until that content is
// registered, the definitions here reach an event part only through these hooks; an empty hook
// answers as if the level had no event part.

#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/content/event_type.h"

class EventLevel;
class IngredientSO;
class ToolSO;
class RestaurantSO;
class WorldSettingsSO;

struct EventLevelHooks {
    // Which event the event part belongs to.
    std::function<EVENT_TYPE(const EventLevel&)> eventType;
    // Applies a remote `el` object to an event part.
    std::function<void(EventLevel&, const nlohmann::json& el)> applyRemote;
    // Writes the `el` object of an event part for the given world list.
    std::function<void(const EventLevel&, const std::vector<WorldSettingsSO*>& worlds, nlohmann::ordered_json& el)>
        toRemote;
    // Whether an ingredient or a tool counts as new in the event level.
    std::function<bool(const EventLevel&, const IngredientSO&)> newIngredient;
    std::function<bool(const EventLevel&, const ToolSO&)> newTool;
    // The kitchen the event level uses and its 1-based upgrade levels by position in the full lists.
    std::function<RestaurantSO*(const EventLevel&)> restaurant;
    std::function<const std::vector<int>*(const EventLevel&)> ingredientLevels;
    std::function<const std::vector<int>*(const EventLevel&)> toolLevels;

    static EventLevelHooks& Get();
};
