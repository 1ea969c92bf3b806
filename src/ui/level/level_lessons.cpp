// The installed maker of the level interface's lessons.
#include "ui/level/level_lessons.h"

#include "platform/device/log.h"

namespace {

// Keeps one Maker in a static built on first use and forwards the lesson calls to its function
// pointers; Install has to come before Make, which otherwise returns null parts.
LevelLessons::Maker& Installed() {
    static LevelLessons::Maker maker;
    return maker;
}

}  // namespace

void LevelLessons::Install(Maker maker) {
    Installed() = maker;
}

LevelLessons::Parts LevelLessons::Make(engine::Node* root) {
    if (!Installed().make) {
        Log::Error("The level interface has no kitchen lessons: the program did not wire the tutorial");
        return {};
    }
    return Installed().make(root);
}

void LevelLessons::FirstTimeLose(::TutorialRestaurant& runner, engine::Node* window, engine::Node* useButton) {
    // Unlike Make, a missing function is passed over without a log line.
    if (Installed().firstTimeLose) Installed().firstTimeLose(runner, window, useButton);
}
