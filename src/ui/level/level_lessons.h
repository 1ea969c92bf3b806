#pragma once
// The kitchen lessons the level interface carries: the lesson runner with the chef's bubble and the idle hints.
// They sit above the interface, so the tutorial's wiring installs how they are made and how the first-lose lesson
// starts over a continue window; the interface's template asks for them here.

class LevelTutorial;
class TutorialRestaurant;

namespace engine {
class Node;
}

class LevelLessons {
public:
    // What the maker put under the interface's root; all hidden.
    struct Parts {
        ::TutorialRestaurant* runner = nullptr;
        LevelTutorial* lessons = nullptr;  // the same runner, as the kitchen asks of it
        engine::Node* idleHints = nullptr;
    };
    struct Maker {
        Parts (*make)(engine::Node* root) = nullptr;
        // Points at the window's use button; ends when the window closes.
        void (*firstTimeLose)(::TutorialRestaurant& runner, engine::Node* window, engine::Node* useButton) = nullptr;
    };

    // Once per program, before the game starts.
    static void Install(Maker maker);
    // Without a maker the interface has no lessons, and an error line says so.
    static Parts Make(engine::Node* root);
    static void FirstTimeLose(::TutorialRestaurant& runner, engine::Node* window, engine::Node* useButton);
};
