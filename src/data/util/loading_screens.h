#pragma once
// The game's plain waiting screens as the services below the core show them while they wait for an answer
// (the backend login). The scene loader sits in the core and is this component; it becomes the current one while
// it is the live loader.

#include "platform/engine/component.h"

class LoadingScreens : public engine::Component {
public:
    virtual void ShowLoadingScreen() = 0;
    virtual void HideLoadingScreen() = 0;
    virtual void HideWaitingScreen() = 0;

    // The live loader; null while none exists.
    static LoadingScreens* Current();

protected:
    static void SetCurrent(LoadingScreens* screens);
    static void ClearCurrent(const LoadingScreens* screens);
};
