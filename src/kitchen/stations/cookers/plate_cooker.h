#pragma once
// The oven of cookable plates: it holds its own plate, which takes a copy of a raw plate's contents when the oven
// starts, turns cooked with the oven and burnt with it. Selling or throwing away that plate empties the oven.

#include "kitchen/stations/cookers/cooker.h"

class CookablePlate;

class PlateCooker : public Cooker {
public:
    // Scene: the plate shown inside the oven (linked by the zone at set-up).
    engine::Ref<::CookablePlate> cookablePlate;

    ::CookablePlate* CookablePlate() const { return cookablePlate.Get(); }
    void SetCookablePlate(::CookablePlate* plate) { cookablePlate = plate; }

    // The oven's plate copies the source and the oven starts cooking.
    void AddPlate(::CookablePlate* source);
    void ClearFromCooker() { ClearCooker(); }

    // The oven itself when its plate holds every ingredient of the order, burnt or not.
    Cooker* GetCooker(const std::vector<IngredientSO*>& orderIngredients) override;
    using Cooker::GetCooker;
    void OnCooktimerFinished() override;
    void OnOvercooktimerFinished() override;
};
