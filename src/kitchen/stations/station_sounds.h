#pragma once
// The stations' sounds. Each plays through the level interface's sound of that name; the class-level event tells
// observers (bots, tests, the debug panel) which sound a station asked for, whether or not an interface plays it.

#include "platform/engine/event.h"

enum class StationSound {
    Touch,          // a tap on a cooker, button or plate
    Frying,         // a cooker starts cooking
    Boiling,        // a boiling cooker starts
    StartOven,      // an oven starts
    Cooked,         // a product is cooked
    DrinkFilling,   // a drink starts refilling; a blender or soda machine starts
    DrinkReady,     // a drink is full; a soda is done
    Food2Dish,      // an ingredient lands on a plate; a rice cooker is done
    Food2Bin,       // a throw-away at the bin
    NewIngredient,  // the new-tool and new-ingredient animations
};

class StationSounds {
public:
    static engine::StaticEvent<StationSound> OnStationSound;

    static void Play(StationSound sound);
    // Whether a level interface is there to play the sounds (plates play their touch sound only then).
    static bool InterfaceExists();
};
