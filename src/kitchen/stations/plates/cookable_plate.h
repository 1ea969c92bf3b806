#pragma once
// A plate assembled raw and then cooked whole in an oven. A tap on a raw plate holding the dish's first two
// ingredients hands a copy to the first free oven of its zone (the oven's own plate takes the copy and the oven
// starts) and empties this plate; the oven's plate turns cooked, then burnt, and is sold or thrown away from there.
//
// What a player reads: State (Raw, Cooking, Cooked, Overcooked) and, for an oven's plate, Oven.

#include <string>

#include "kitchen/stations/plates/plate.h"

class CookablePlateZone;
class PlateCooker;

namespace engine {
class SpriteRenderer;
}

enum class PlateState { Raw = 0, Cooking = 1, Cooked = 2, Overcooked = 3 };

class CookablePlate : public Plate {
public:
    // A raw plate went into an oven; raised only while someone listens.
    static engine::StaticEvent<> OnCookPlate;

    // Scene.
    engine::Ref<engine::SpriteRenderer> plateBase;  // shows one of the three sprites below
    std::string raw;
    std::string cooked;
    std::string overcooked;
    engine::Ref<CookablePlateZone> zone;  // set by the zone at set-up

    PlateState State() const { return plateState; }
    PlateCooker* Oven() const { return plateCooker.Get(); }

    // On an oven's own plate: takes the source's ingredients (the dish's rule applies to each) and turns cooking.
    void StartCookingPlate(CookablePlate* source, PlateCooker* oven);
    void FinishCookingPlate();
    void FinishOvercookedPlate();
    // Every ingredient of the order is on the plate.
    bool GetCooker(const std::vector<IngredientSO*>& orderIngredients) const;
    void SetZone(CookablePlateZone* plateZone);

    // The base clearing, back to raw; a plate in an oven also empties that oven.
    void ClearPlate() override;
    void OnPointerDown(engine::PointerEventData& data) override;

private:
    void ShowBase(const std::string& sprite);

    engine::Ref<PlateCooker> plateCooker;
    PlateState plateState = PlateState::Raw;
};
