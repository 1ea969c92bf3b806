#pragma once
// A player for kitchen levels: test support and the desktop game's demo mode. It uses only what a person has: it
// reads the seated customers' orders (their order lines and whether an icon is already claimed by a plate in
// flight), the stations' states (cookers, plates, drinks) and which stations a lesson leaves pressable, and it acts
// only by pointer presses queued through PointerInput, which the input dispatcher hands to whatever is under the
// point in the next frame. It presses at most once every few frames, never on windows (continues, pause, the end),
// and taps an empty spot of the screen to read on through a lesson's bubbles. It decides from the frame's state
// alone, so with fixed seeds a level plays the same, frame for frame.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class Cooker;
class CustomerPlate;
class GameManager;
class IngredientSO;
class NachosZone;
class Plate;
class Zone;

namespace engine {
class Node;
}

class KitchenBot : public engine::Component {
public:
    enum class Mode {
        Serve,    // serves every order it can and takes products off the cookers before they burn
        LetBurn,  // cooks whenever a cooker is free but leaves cooked products to burn
    };

    // The bot pressed the node at this name path ("" for a tap on an empty spot), in the frame before the press
    // arrives.
    static engine::StaticEvent<const std::string&> OnPress;

    Mode mode = Mode::Serve;
    int framesBetweenPresses = 8;  // a quick player's pace
    int framesBetweenTaps = 30;    // reading pace through a lesson's bubbles
    int framesBetweenLooks = 4;    // with nothing to do, a look at the kitchen every few frames

    int64_t Presses() const { return presses; }

protected:
    // Looks at the kitchen and queues at most one press.
    void Update() override;

private:
    // One ordered line a customer still waits for, least patient customer first.
    struct Line {
        const CustomerPlate* plate;
        int order;
    };
    struct Choice {
        engine::Node* node = nullptr;
        int priority = 1 << 20;
        bool twice = false;  // a double tap: throw away
    };

    std::vector<Line> OpenLines(const GameManager& manager) const;
    void ChooseInZone(Zone& zone, const std::vector<Line>& lines, bool lesson, Choice& best);
    void ChooseInDrinkZone(Zone& zone, const std::vector<Line>& lines, Choice& best) const;
    void ChooseInNachosZone(NachosZone& zone, const std::vector<Line>& lines, bool lesson, Choice& best) const;
    void ForProductsToTakeOff(const std::vector<Cooker*>& cookers, bool lesson, Choice& best,
                              const std::function<void(Cooker&)>& takeOff) const;
    void ChooseCookers(Zone& zone, const std::vector<std::vector<IngredientSO*>>& contents,
                       const std::vector<int>& lineOfPlate, const std::vector<Line>& lines, bool lesson,
                       Choice& best) const;
    bool MayThrowAway(const GameManager& manager) const;
    void Press(engine::Node* node);
    void TapEmptySpot();

    engine::Ref<GameManager> playing;      // the level being played
    int wait = 0;                          // frames before the next press may be queued
    int tapWait = 0;                       // frames before the next tap on an empty spot
    engine::Ref<engine::Node> secondTap;   // the second press of a double tap, due when wait runs out
    std::map<const Plate*, int> stuckFor;  // frames a plate nobody wants has kept an order from a plate
    int64_t presses = 0;
};
