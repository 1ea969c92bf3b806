#pragma once
// The window that offers one continue after a broken restriction. For now only its announcement that the
// player took the second chance, which the kitchen's timers and cookers hear.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class SecondChancePanel : public engine::Component {
public:
    // Raised first thing when a second chance is accepted, before the level resumes.
    static engine::StaticEvent<> OnUseSecondChance;
};
