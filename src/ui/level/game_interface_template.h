#pragma once
// The level interface's templates: "UI/Restaurants/GameInterface" (top bar with the combo bar, the three in-level
// buttons, the pause, continue, win and lose windows, the kitchen tutorial) and the feedback objects it pools: the
// check mark, the three combo texts, the coins pop-up and the objective icon, plus the cake and freeze effects and
// the momentum offer's items. Their clips come from the animation content (the kitchen's, and the level windows'
// in animation/level_interface.json).

class ContentDatabase;

inline constexpr const char* kCustomerCheckTemplate = "UI/Restaurants/CustomerCheck";
inline constexpr const char* kComboTextTemplate = "UI/Restaurants/ComboText";  // + 3, 4 or 5
inline constexpr const char* kCustomerCoinsTemplate = "UI/Restaurants/CustomerCoins";
inline constexpr const char* kCustomerObjectiveTemplate = "UI/Restaurants/CustomerObjective";
inline constexpr const char* kCustomerCakeTemplate = "UI/Restaurants/CustomerCake";
inline constexpr const char* kCustomerFreezeTemplate = "UI/Restaurants/CustomerFreeze";

// The content gives the boost prices the windows and the freeze button read; without it they show no prices and
// the freeze button stays hidden.
void RegisterGameInterfaceTemplates(const ContentDatabase* content = nullptr);
