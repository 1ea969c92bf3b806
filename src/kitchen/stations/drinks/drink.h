#pragma once
// A drink station: a plate always filled with its one drink. It starts the level refilling, is full when its
// refill timer ends, is served with one tap and starts refilling again at once. Drinks are never thrown away.
//
// What a player reads: Enable (full and ready to serve), Index, RefillTimer (its Lerp is the refill progress).

#include "kitchen/stations/plates/plate.h"

class Timer;

class Drink : public Plate {
public:
    // A drink started refilling; its index in its zone.
    static engine::StaticEvent<int> OnRefillDrink;

    // Scene.
    engine::Ref<Timer> refillTimer;
    engine::Ref<engine::Node> instantCook;  // marker on a full drink while the instant-cook boost is in use

    Timer* RefillTimer() const { return refillTimer.Get(); }
    bool Enable() const { return enable; }
    int Index() const { return index; }
    float RefillTime() const { return refillTime; }

    // Set-up by the drink zone; a shown drink starts refilling.
    void InitPlate(PlateDataSO* dish, int drinkIndex);
    using Plate::InitPlate;
    void StartRefillTimer();

    // Makes the drink full (its one ingredient stays).
    void ClearPlate() override;
    // A sale flies the drink to the order and starts the refill.
    void SellPlate() override;
    void OnPointerDown(engine::PointerEventData& data) override;

protected:
    // Listens to its refill timer while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTimerFinished();
    void ShowPicture(size_t entry, bool shown);

    int index = 0;
    bool enable = false;
    float refillTime = 0;
    engine::Subscription refillFinished;
};
