#pragma once
// What an achievement definition asks of the manager that bound it: whether counting is allowed now. The
// manager sits above the data and is this component.

#include "platform/engine/component.h"

class AchievementCounting : public engine::Component {
public:
    virtual bool EnableAddAchievement() const = 0;
};
